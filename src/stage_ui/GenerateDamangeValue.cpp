/*
 * Turns a damage event into a floating number: ShowFloatingText writes the damage into a label
 * template, then instantiates that template at this object's position plus offset.
 */
#include "stage_ui/GenerateDamangeValue.h"

#include "enemy/Damagable.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflector.h"
#include "platform/render/TextLabel.h"

#include <string>

namespace tankrank {

ENGINE_REGISTER_COMPONENT(GenerateDamangeValue)

void GenerateDamangeValue::Reflect(engine::Reflector& r) {
    Super::Reflect(r);
    r.Field("_damageValue", _damageValue);
    r.Field("offset", offset);
    r.Operation("ShowFloatingText", &GenerateDamangeValue::ShowFloatingText);
}

void GenerateDamangeValue::ShowFloatingText(Damagable* damagevalue) {
    if (!_damageValue || !damagevalue) {
        engine::Log::Warning("GenerateDamangeValue '{}' needs a label template and a damaged object",
                             gameObject().name);
        return;
    }
    if (auto* label = _damageValue->GetComponentInChildren<engine::TextLabel>(true)) {
        // The template itself is written, so this has to come before Instantiate: the new copy
        // takes over the text and colour the template has at that moment.
        label->text = std::to_string(damagevalue->DamageValue());
        label->color = engine::Color(1, 0, 0, 1);
    }
    engine::Instantiate(*_damageValue, transform().position() + offset, 0);
}

}  // namespace tankrank
