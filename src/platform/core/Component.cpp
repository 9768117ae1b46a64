/*
 * Gives components their link to the engine: enabling, coroutines and delayed calls all go through
 * the owning object to its engine and that engine's scheduler. A component without an object, or
 * whose object is in no engine, can still be switched on and off, but its timed calls do nothing.
 * Invokes by operation name are first bound to a function and then take the same path as those
 * given a function.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflector.h"

namespace engine {

const TypeInfo& Component::StaticType() {
    // The lambda runs on the first call only, so the type is added to the registry once.
    static const TypeInfo& info = []() -> const TypeInfo& {
        auto t = std::make_unique<TypeInfo>();
        t->name = "Component";
        return TypeRegistry::Add(std::move(t));
    }();
    return info;
}

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform; }
const std::string& Component::name() const { return gameObject_->name; }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->tag == tag; }

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !destroyPending_ &&
           !gameObject_->destroyPending();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Comes before the early return below, so a change on a dormant object is reported too.
    if (gameObject_) gameObject_->transform.StructureChanged();
    Engine* e = gameObject_ ? gameObject_->engine_ : nullptr;
    if (!e || gameObject_->dormant_) return;
    // Switching on under an inactive parent tells the engine nothing, as the component is not
    // active yet; switching off is passed on whatever the parents' state.
    if (on && gameObject_->activeInHierarchy()) e->ComponentBecameActive(*this);
    else if (!on) e->ComponentBecameInactive(*this, false);
}

Coroutine Component::StartCoroutine(Routine routine) {
    Engine* e = gameObject_ ? gameObject_->engine_ : nullptr;
    if (!e) {
        Log::Warning("Coroutine couldn't be started: '{}' is not in a running scene",
                     gameObject_ ? gameObject_->name : "");
        return {};
    }
    return e->scheduler().StartRoutine(*this, std::move(routine));
}

void Component::StopCoroutine(Coroutine c) {
    if (gameObject_ && gameObject_->engine_) gameObject_->engine_->scheduler().StopRoutines(*this, c);
}

void Component::StopAllCoroutines() {
    if (gameObject_ && gameObject_->engine_) gameObject_->engine_->scheduler().StopRoutines(*this);
}

namespace {
std::function<void()> BindByName(Component& self, std::string_view op) {
    // Operations can share a name; the first one without parameters is taken.
    const auto* ops = self.GetTypeInfo().FindOperations(op);
    if (ops)
        for (auto& o : *ops)
            if (o.params.empty()) {
                // The call is copied into the closure, but the component is held as a plain
                // pointer, which does not keep it alive.
                auto call = o.call;
                Component* s = &self;
                return [call, s] { call(*s, {}); };
            }
    Log::Error("'{}' has no operation '{}' without arguments to invoke", self.GetTypeInfo().name, op);
    return nullptr;
}
}  // namespace

void Component::Invoke(std::string_view op, float delay) {
    // A failed lookup gives an empty function, already logged, and nothing is scheduled. The
    // operation's name becomes the tag, so CancelInvoke and IsInvoking can find the call by it.
    if (auto fn = BindByName(*this, op)) Invoke(std::move(fn), delay, std::string(op));
}

void Component::Invoke(std::function<void()> fn, float delay, std::string tag) {
    // An interval of -1 stands for a single call; it cannot be confused with a repeating one,
    // whose interval must be above 0.
    if (gameObject_ && gameObject_->engine_)
        gameObject_->engine_->scheduler().AddInvoke(*this, std::move(fn), std::move(tag), delay, -1);
}

void Component::InvokeRepeating(std::string_view op, float delay, float interval) {
    if (auto fn = BindByName(*this, op)) InvokeRepeating(std::move(fn), delay, interval, std::string(op));
}

void Component::InvokeRepeating(std::function<void()> fn, float delay, float interval, std::string tag) {
    if (interval <= 0) {
        Log::Error("InvokeRepeating needs an interval above 0 (got {})", interval);
        return;
    }
    if (gameObject_ && gameObject_->engine_)
        gameObject_->engine_->scheduler().AddInvoke(*this, std::move(fn), std::move(tag), delay, interval);
}

void Component::CancelInvoke() {
    if (gameObject_ && gameObject_->engine_) gameObject_->engine_->scheduler().CancelInvokes(*this, {});
}

void Component::CancelInvoke(std::string_view tag) {
    // An empty tag is turned away here because the overload without arguments passes an empty one
    // to cancel everything.
    if (gameObject_ && gameObject_->engine_ && !tag.empty())
        gameObject_->engine_->scheduler().CancelInvokes(*this, tag);
}

bool Component::IsInvoking(std::string_view tag) const {
    return gameObject_ && gameObject_->engine_ && gameObject_->engine_->scheduler().HasInvoke(*this, tag);
}

}  // namespace engine
