#pragma once
// Behaviour attached to a GameObject and driven by the engine's callbacks.
//
// Lifecycle: Awake when the object first becomes active (at load, Instantiate or AddComponent);
// OnEnable each time the component becomes enabled on an active object; Start once before its
// first Update (in a loaded scene, after every object is awake); FixedUpdate per physics step;
// Update, LateUpdate per frame; OnDisable; OnDestroy at the end of the frame of Destroy (only for
// components that were awoken); OnApplicationQuit before the app ends.
//
// Components are cloned with their copy constructor (Instantiate). A member that holds runtime
// state of the engine (a body, a texture, a pending routine) must come back empty in the copy.
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/TypeList.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class Reflector;
class Collider2D;
struct Collision2D;
class ValidationContext;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& o) : Object(o), enabled_(o.enabled_), source_(o.source_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override;

    static const TypeInfo& StaticType();
    [[nodiscard]] virtual const TypeInfo& GetTypeInfo() const { return StaticType(); }

    [[nodiscard]] GameObject& gameObject() const { return *gameObject_; }
    [[nodiscard]] Transform& transform() const;
    [[nodiscard]] const std::string& name() const;
    [[nodiscard]] bool CompareTag(std::string_view tag) const;

    [[nodiscard]] bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    /// Enabled, on an active object, and not waiting for destruction.
    [[nodiscard]] bool isActiveAndEnabled() const;

    template <class T>
    [[nodiscard]] T* GetComponent() const;
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;

    // Declared fields, references, handler lists and bindable operations.
    virtual void Reflect(Reflector&) {}
    /// Content checks beyond field types (list lengths, required references), for --validate.
    virtual void Validate(ValidationContext&) const {}
    /// Where the component was written: "file#/json/pointer" of its entry in a scene or template
    /// (copies keep their original's), for content messages; null when made in code.
    [[nodiscard]] const std::string* source() const { return source_; }
    void SetSource(const std::string* spot) { source_ = spot; }

    // Callbacks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}
    virtual void OnCollisionEnter2D(Collision2D&) {}
    virtual void OnBecameInvisible() {}
    virtual void OnBecameVisible() {}

    // Routines.
    /// Runs the routine at once up to its first wait. Refused (logged) on an inactive object.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine c);
    void StopAllCoroutines();

    // Delayed and repeating calls, in game time. By name, the bindable operation without arguments.
    void Invoke(std::string_view operation, float delay);
    void Invoke(std::function<void()> fn, float delay, std::string tag = {});
    void InvokeRepeating(std::string_view operation, float delay, float interval);
    void InvokeRepeating(std::function<void()> fn, float delay, float interval, std::string tag = {});
    void CancelInvoke();
    void CancelInvoke(std::string_view nameOrTag);
    [[nodiscard]] bool IsInvoking(std::string_view nameOrTag) const;

    // Engine bookkeeping.
    [[nodiscard]] bool awoken() const { return awoken_; }
    [[nodiscard]] bool started() const { return started_; }
    [[nodiscard]] bool destroyPending() const { return destroyPending_; }

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    const std::string* source_ = nullptr;  ///< interned, lives as long as the program
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledInHierarchy_ = false;  ///< OnEnable delivered and OnDisable not yet
    bool destroyPending_ = false;
};

}  // namespace engine

/// Declares a component type inside its class body: ENGINE_COMPONENT(SimpleGame, engine::Component)
#define ENGINE_COMPONENT(Type, BaseType)           \
public:                                            \
    using Super = BaseType;                        \
    static const ::engine::TypeInfo& StaticType(); \
    const ::engine::TypeInfo& GetTypeInfo() const override { return StaticType(); }

/// Defines a component type's registration, in its source file: ENGINE_REGISTER_COMPONENT(SimpleGame).
/// The type becomes known by name when its layer's list (platform/core/TypeList.h) registers it.
#define ENGINE_REGISTER_COMPONENT(Type)                                                         \
    const ::engine::TypeInfo& Type::StaticType() {                                              \
        static const ::engine::TypeInfo& info =                                                 \
            ::engine::TypeRegistry::RegisterComponent<Type>(#Type, &Type::Super::StaticType()); \
        return info;                                                                            \
    }                                                                                           \
    ENGINE_TYPE_REGISTRAR(Type)

/// For a component defined inside a test or benchmark executable, which no layer's list names:
/// registers it when the executable loads.
#define ENGINE_REGISTER_TEST_COMPONENT(Type) \
    ENGINE_REGISTER_COMPONENT(Type)          \
    [[maybe_unused]] static const ::engine::TypeInfo& engineRegistered_##Type = Type::StaticType();
