#pragma once
// A layer's list of the component, data-asset and system types it defines. Every layer that
// defines any keeps one (PhysicsTypes(), RenderTypes(), ...; the game has GameTypes()), and the
// app registers each list once at start (RegisterPlatformTypes, RegisterGameTypes): a type is
// known by name, and a system runs in every engine, only when its layer's list names it.
// A list is written as an X-list, LIST(TYPE, SYSTEM), naming each type TYPE(Name) and each
// system SYSTEM(Name):
//   #define ENGINE_PHYSICS_TYPES(TYPE, SYSTEM) TYPE(Rigidbody2D) TYPE(BoxCollider2D) SYSTEM(PhysicsSystem)
//   ENGINE_TYPE_LIST(PhysicsTypes, ENGINE_PHYSICS_TYPES)
#include <span>

namespace engine {

/// One entry of a list: the type's name and the function its ENGINE_REGISTER_* line defined.
struct TypeRegistrar {
    const char* name;
    void (*registerType)();
};

/// Registers every entry of the list; registering a type again does nothing.
inline void RegisterTypes(std::span<const TypeRegistrar> list) {
    for (const TypeRegistrar& r : list) r.registerType();
}

}  // namespace engine

// Registrars have C linkage so that a list names them without the types' headers, whatever
// namespace each type is declared in.
#define ENGINE_TYPE_REGISTRAR_NAME(Type) EngineRegisterType_##Type
#define ENGINE_SYSTEM_REGISTRAR_NAME(Type) EngineRegisterSystem_##Type

/// Defines a type's registrar (used by ENGINE_REGISTER_COMPONENT and ENGINE_REGISTER_ASSET).
#define ENGINE_TYPE_REGISTRAR(Type) \
    extern "C" void ENGINE_TYPE_REGISTRAR_NAME(Type)() { (void)Type::StaticType(); }

/// Opens the registrar of a type that registers by other means, such as a loader for a kind of
/// file: ENGINE_CUSTOM_TYPE_REGISTRAR(Sprite) { AssetDatabase::RegisterLoader(...); }
#define ENGINE_CUSTOM_TYPE_REGISTRAR(Type) extern "C" void ENGINE_TYPE_REGISTRAR_NAME(Type)()

#define ENGINE_DECLARE_LISTED_TYPE_(Type) extern "C" void ENGINE_TYPE_REGISTRAR_NAME(Type)();
#define ENGINE_DECLARE_LISTED_SYSTEM_(Type) extern "C" void ENGINE_SYSTEM_REGISTRAR_NAME(Type)();
#define ENGINE_LISTED_TYPE_(Type) ::engine::TypeRegistrar{#Type, &ENGINE_TYPE_REGISTRAR_NAME(Type)},
#define ENGINE_LISTED_SYSTEM_(Type) ::engine::TypeRegistrar{#Type, &ENGINE_SYSTEM_REGISTRAR_NAME(Type)},

/// Defines `std::span<const engine::TypeRegistrar> Function()` in the current namespace.
#define ENGINE_TYPE_LIST(Function, LIST)                                                                  \
    LIST(ENGINE_DECLARE_LISTED_TYPE_, ENGINE_DECLARE_LISTED_SYSTEM_)                                      \
    std::span<const ::engine::TypeRegistrar> Function() {                                                 \
        static const ::engine::TypeRegistrar list[] = {LIST(ENGINE_LISTED_TYPE_, ENGINE_LISTED_SYSTEM_)}; \
        return list;                                                                                      \
    }
