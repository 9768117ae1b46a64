/*
 * Keeps three things in step for a scene object: its activity, its components and the ways to look
 * it up. activeInHierarchy_ is a stored result, worked out from the parent's flag and the object's
 * own, and RefreshActivity pushes each change down the tree and tells the engine about the
 * components affected. Components attached later join in through AttachComponent, while the static
 * searches scan the engine's object list.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeInfo.h"

namespace engine {

GameObject::GameObject(std::string n) : name(std::move(n)) {}
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Engine::Current().CreateObject(std::move(name), parent);
}

// Only the root's flag counts, so the answer for a child can change when it is moved under another
// root.
bool GameObject::persistent() const { return const_cast<Transform&>(transform).root().gameObject().persistent_; }

std::string GameObject::Path() const {
    std::string p = name;
    // Built from the leaf upwards: "C", then "B/C", then "A/B/C".
    for (const Transform* t = transform.parent(); t; t = t->parent()) p = t->gameObject().name + "/" + p;
    return p;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    transform.StructureChanged();
    // Under an inactive parent only activeSelf_ changes; the callbacks wait until the parent
    // becomes active.
    Transform* p = transform.parent();
    RefreshActivity(p ? p->gameObject().activeInHierarchy_ : true);
}

void GameObject::HierarchyActivityChanged(bool wasActive) {
    (void)wasActive;
    transform.StructureChanged();
    Transform* p = transform.parent();
    RefreshActivity(p ? p->gameObject().activeInHierarchy_ : !isTemplate_);
}

void GameObject::RefreshActivity(bool parentActive) {
    bool now = parentActive && activeSelf_ && !isTemplate_;
    // An unchanged result ends the walk. If a child is switched off itself, switching its parent
    // off leaves the child's subtree untouched, as it is inactive already.
    if (now == activeInHierarchy_) return;
    // Stored before the callbacks, so that they see the new state and a nested SetActive compares
    // against it.
    activeInHierarchy_ = now;
    bool callbacks = engine_ && !dormant_;
    if (callbacks) {
        if (now) {
            // By index, because a callback may attach a component and so reallocate the vector.
            for (size_t i = 0; i < components_.size(); ++i) {
                engine_->ComponentBecameActive(*components_[i]);
                if (!activeInHierarchy_) return;  // a callback switched us off again
            }
        } else {
            for (size_t i = 0; i < components_.size(); ++i) engine_->ComponentBecameInactive(*components_[i], true);
        }
    }
    auto kids = transform.children();  // a callback may re-parent
    // Passes the current flag rather than the value computed above, which a callback may have
    // overturned.
    for (Transform* c : kids) c->gameObject().RefreshActivity(activeInHierarchy_);
}

Component* GameObject::GetComponent(std::string_view typeName) const {
    for (auto& c : components_) {
        if (c->destroyPending_) continue;
        for (const TypeInfo* t = &c->GetTypeInfo(); t; t = t->base)
            if (t->name == typeName) return c.get();
    }
    return nullptr;
}

Component* GameObject::AddComponent(std::string_view typeName) {
    const TypeInfo* info = TypeRegistry::Find(typeName);
    if (!info || !info->createComponent) {
        Log::Error("unknown component type '{}'", typeName);
        return nullptr;
    }
    return AttachComponent(info->createComponent());
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> c) {
    transform.StructureChanged();
    Component* raw = c.get();
    // The owner must be set before the engine hears of the component, since its callbacks may use
    // it to reach the object.
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    if (engine_) {
        engine_->RegisterComponent(*raw);
        if (activeInHierarchy_ && !dormant_) engine_->ComponentBecameActive(*raw);
    }
    return raw;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    Engine* e = Engine::TryCurrent();
    if (!e) return nullptr;
    // Any slash makes it a path, so an object whose own name contains one is not found by bare
    // name.
    if (nameOrPath.find('/') != std::string_view::npos) return e->FindByPath(nameOrPath);
    for (auto& g : e->Objects())
        if (g->name == nameOrPath && g->activeInHierarchy_ && !g->destroyPending_ && !g->dormant_) return g.get();
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view t) {
    Engine* e = Engine::TryCurrent();
    if (!e) return nullptr;
    for (auto& g : e->Objects())
        if (g->tag == t && g->activeInHierarchy_ && !g->destroyPending_ && !g->dormant_) return g.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
    std::vector<GameObject*> out;
    Engine* e = Engine::TryCurrent();
    if (!e) return out;
    for (auto& g : e->Objects())
        if (g->tag == t && g->activeInHierarchy_ && !g->destroyPending_ && !g->dormant_) out.push_back(g.get());
    return out;
}

}  // namespace engine
