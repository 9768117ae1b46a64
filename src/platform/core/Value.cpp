/*
 * Gives value kinds a printable name and finds a component starting from either a game object or
 * one of its sibling components.
 */
#include "platform/core/Value.h"

#include "platform/core/GameObject.h"

namespace engine {

const char* KindName(ValueKind k) {
    switch (k) {
        case ValueKind::None: return "nothing";
        case ValueKind::Bool: return "bool";
        case ValueKind::Int: return "int";
        case ValueKind::Float: return "float";
        case ValueKind::String: return "text";
        case ValueKind::Object: return "object";
        case ValueKind::Vector2: return "vector2";
    }
    return "?";
}

namespace detail {
// Takes obj as a game object, or else goes from a component to its owner, then returns the first
// component in list order that cast accepts; null when nothing fits.
Component* GetComponentOfObject(Object* obj, const std::type_info&, Component* (*cast)(Component*)) {
    GameObject* go = dynamic_cast<GameObject*>(obj);
    if (!go) {
        if (auto* c = dynamic_cast<Component*>(obj)) go = &c->gameObject();
    }
    if (!go) return nullptr;
    for (auto& c : go->components())
        if (Component* t = cast(c.get())) return t;
    return nullptr;
}
}  // namespace detail

}  // namespace engine
