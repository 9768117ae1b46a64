#pragma once
// Placement of an object: local position (z kept for drawing order), rotation about z in degrees,
// and scale, relative to the parent; children in order. World values are computed through the
// parent chain on demand.
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    [[nodiscard]] GameObject& gameObject() const { return *owner_; }

    // Local placement.
    Vector3 localPosition;
    float localRotation = 0;  ///< degrees about z, counter-clockwise
    Vector3 localScale = Vector3::one();

    // World placement.
    [[nodiscard]] Vector3 position() const;
    void SetPosition(Vector3 world);
    [[nodiscard]] float rotation() const;  ///< world rotation about z in degrees
    void SetRotation(float worldDegrees);
    [[nodiscard]] Vector3 lossyScale() const;
    /// Unit vectors of the object's local y and x axes in world space.
    [[nodiscard]] Vector2 up() const;
    [[nodiscard]] Vector2 right() const;
    void SetUp(Vector2 dir);  ///< turn so that `up` points along dir
    void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }
    void Rotate(float degrees) { localRotation += degrees; }

    [[nodiscard]] Vector3 TransformPoint(Vector3 local) const;
    [[nodiscard]] Vector3 InverseTransformPoint(Vector3 world) const;
    [[nodiscard]] Vector2 TransformDirection(Vector2 local) const;

    // Hierarchy.
    [[nodiscard]] Transform* parent() const { return parent_; }
    /// Re-parent (nullptr: become a root). worldPositionStays keeps the world placement.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    [[nodiscard]] int childCount() const { return int(children_.size()); }
    [[nodiscard]] Transform* GetChild(int index) const;
    /// Direct child by name, or a path of names separated by '/'.
    [[nodiscard]] Transform* Find(std::string_view nameOrPath) const;
    [[nodiscard]] const std::vector<Transform*>& children() const { return children_; }
    [[nodiscard]] Transform& root();
    [[nodiscard]] int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    [[nodiscard]] bool IsChildOf(const Transform& other) const;

    /// When the structure of this object's tree last changed, on one clock for every tree: an
    /// object made in it, destroyed (or marked for it), switched on or off, re-parented into or out
    /// of it or moved among its siblings, a component added, enabled, disabled or destroyed. Kept on
    /// the tree's root (read it there). Whatever is worked out from a tree's structure (the
    /// interface's layout) is worked out again when its stamp has moved. Placement and other
    /// field values are not stamped.
    [[nodiscard]] uint64_t structureStamp() const { return structureStamp_; }
    /// Stamps this object's tree as changed now.
    void StructureChanged() { root().structureStamp_ = ++structureClock_; }

private:
    friend class GameObject;
    friend class Engine;
    void DetachFromParent();
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    uint64_t structureStamp_ = 0;
    static inline uint64_t structureClock_ = 0;
};

}  // namespace engine
