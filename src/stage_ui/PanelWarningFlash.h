#pragma once
// Hook of the red-alert screen flash: enemy tanks call StartFlash when they attack and EndFlash
// when they stop, patrol again or are destroyed; the scene binds the two handler lists to the
// look of the flash. The latest call decides (there is no count of attacking tanks).
#include "platform/core/Component.h"
#include "platform/core/HandlerList.h"
#include "platform/core/Ref.h"

namespace tankrank {

class PanelWarningFlash : public engine::Component {
    ENGINE_COMPONENT(PanelWarningFlash, engine::Component)
public:
    /// The flash of the current scene: the last one created.
    static inline engine::Ref<PanelWarningFlash> Instance;

    engine::HandlerList<> OnStartFlash;
    engine::HandlerList<> OnEndFlash;

    void StartFlash();
    void EndFlash();

    PanelWarningFlash() = default;
    PanelWarningFlash(const PanelWarningFlash& o)
        : Component(o), OnStartFlash(o.OnStartFlash), OnEndFlash(o.OnEndFlash) {}

    void Awake() override;
    void OnEnable() override;
    void Reflect(engine::Reflector& r) override;

private:
    bool enabledOnce_ = false;  ///< a stage starts with the flash off, once
};

}  // namespace tankrank
