#pragma once
// An object of a scene: name, tag, layer, active flag, transform and components.
// Objects are owned by the engine (or, for templates, by the asset database) and handed out as
// raw pointers or Ref<GameObject>; Destroy frees them at the end of the frame.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace engine {

class Engine;

class GameObject final : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    /// A new empty object in the running scene (active, at the origin, under `parent` if given).
    static GameObject* Create(std::string name, Transform* parent = nullptr);

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    Transform transform{*this};

    [[nodiscard]] bool activeSelf() const { return activeSelf_; }
    [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Immediate: OnEnable / OnDisable run for the whole subtree whose activity changes.
    void SetActive(bool active);
    [[nodiscard]] bool CompareTag(std::string_view t) const { return tag == t; }
    [[nodiscard]] bool destroyPending() const { return destroyPending_; }
    [[nodiscard]] bool isTemplate() const { return isTemplate_; }

    [[nodiscard]] bool persistent() const;
    /// Path of names from the root, separated by '/'.
    [[nodiscard]] std::string Path() const;

    // Components.
    template <class T>
    [[nodiscard]] T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) return t;
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
        return out;
    }
    /// On this object or below it, depth first; inactive objects only when asked.
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* c : transform.children())
            if (auto* t = c->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    [[nodiscard]] T* GetComponentInParent() const {
        for (const Transform* t = &transform; t; t = t->parent())
            if (auto* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    /// By registered type name (a base type name matches derived components).
    [[nodiscard]] Component* GetComponent(std::string_view typeName) const;
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AttachComponent(std::unique_ptr<Component>(new T())));
    }
    /// By registered type name; nullptr (logged) when the type is unknown.
    Component* AddComponent(std::string_view typeName);
    /// Takes ownership; runs Awake/OnEnable at once when the object is active.
    Component* AttachComponent(std::unique_ptr<Component> c);

    // Finding objects in the running scenes (active objects only, like the engines we follow).
    /// A bare name finds the first active object of that name; a path "A/B/C" walks from a root.
    [[nodiscard]] static GameObject* Find(std::string_view nameOrPath);
    [[nodiscard]] static GameObject* FindWithTag(std::string_view tag);
    [[nodiscard]] static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    /// The engine this object lives in; nullptr for templates and objects still being built.
    [[nodiscard]] Engine* engine() const { return engine_; }

    // Called by Transform when the parent changes.
    void HierarchyActivityChanged(bool wasActiveInHierarchy);

private:
    friend class Engine;
    friend class Component;
    friend class Cloner;
    friend class SceneLoader;
    friend class AssetDatabase;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
        for (Transform* ch : transform.children()) ch->gameObject().CollectInChildren<T>(out, includeInactive);
    }
    void RefreshActivity(bool parentActive);

    std::vector<std::unique_ptr<Component>> components_;
    Engine* engine_ = nullptr;  ///< null for templates and objects still being built
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    bool isTemplate_ = false;
    bool persistent_ = false;  ///< set on roots by DontDestroyOnLoad
    bool dormant_ = false;     ///< being built by a loader: no callbacks yet
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace engine
