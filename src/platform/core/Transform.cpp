/*
 * Converts points, angles and scales between local and world space by recursing through the
 * parents, and keeps the tree of parent and child links they follow. World values are not stored,
 * so moving a parent shows at once in its descendants. Re-parenting and reordering stamp the
 * tree's root, so that readers of the stamp notice the change.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
Vector2 RotateVec(Vector2 v, float degrees) {
    float r = degrees * Mathf::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

// Scales, rotates, then translates, and passes the result up to the parent. With scale 2, rotation
// 90 and position (5, 0), the point (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
Vector3 Transform::TransformPoint(Vector3 p) const {
    Vector3 out;
    Vector2 scaled{p.x * localScale.x, p.y * localScale.y};
    Vector2 r = RotateVec(scaled, localRotation);
    out = Vector3(r.x + localPosition.x, r.y + localPosition.y, p.z * localScale.z + localPosition.z);
    return parent_ ? parent_->TransformPoint(out) : out;
}

// Undoes TransformPoint in reverse order, the outermost parent first.
Vector3 Transform::InverseTransformPoint(Vector3 w) const {
    Vector3 p = parent_ ? parent_->InverseTransformPoint(w) : w;
    Vector2 d{p.x - localPosition.x, p.y - localPosition.y};
    Vector2 r = RotateVec(d, -localRotation);
    // A zero scale has no inverse; the tiny divisor avoids dividing by zero.
    auto safe = [](float s) { return std::fabs(s) < 1e-12f ? 1e-12f : s; };
    return {r.x / safe(localScale.x), r.y / safe(localScale.y), (p.z - localPosition.z) / safe(localScale.z)};
}

// Position and scale play no part, so the vector keeps its length.
Vector2 Transform::TransformDirection(Vector2 local) const { return RotateVec(local, rotation()); }

// localPosition is given in the parent's space, so the object's own rotation and scale do not
// affect it.
Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(Vector3 world) { localPosition = parent_ ? parent_->InverseTransformPoint(world) : world; }

// A plain sum of angles, not wrapped to 360 degrees.
float Transform::rotation() const { return localRotation + (parent_ ? parent_->rotation() : 0.f); }

void Transform::SetRotation(float worldDegrees) {
    localRotation = worldDegrees - (parent_ ? parent_->rotation() : 0.f);
}

Vector3 Transform::lossyScale() const {
    if (!parent_) return localScale;
    Vector3 p = parent_->lossyScale();
    return {p.x * localScale.x, p.y * localScale.y, p.z * localScale.z};
}

Vector2 Transform::up() const { return RotateVec({0, 1}, rotation()); }
Vector2 Transform::right() const { return RotateVec({1, 0}, rotation()); }

void Transform::SetUp(Vector2 dir) {
    // A vector this short has no usable direction, so the rotation stays.
    if (dir.sqrMagnitude() < 1e-12f) return;
    // atan2 measures from the x axis while up is the y axis, hence the 90: dir (1, 0) gives -90,
    // which turns up onto (1, 0).
    SetRotation(std::atan2(dir.y, dir.x) * Mathf::Rad2Deg - 90.f);
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Must come before the link is cut, while root() still leads to the old tree.
    StructureChanged();                                                           // the tree it leaves
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) return;  // no cycles
    // World placement and activity depend on the old parent, so they are read before detaching.
    Vector3 wp = position();
    float wr = rotation();
    Vector3 ws = lossyScale();
    bool wasActive = owner_->activeInHierarchy();
    DetachFromParent();
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    StructureChanged();  // the tree it joins
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        if (parent_) {
            // Dividing by the parent's scale keeps the world size: world scale 2 under a parent of
            // scale 4 gives a local 0.5.
            Vector3 ps = parent_->lossyScale();
            auto safe = [](float s) { return std::fabs(s) < 1e-12f ? 1e-12f : s; };
            localScale = {ws.x / safe(ps.x), ws.y / safe(ps.y), ws.z / safe(ps.z)};
        } else {
            localScale = ws;
        }
    }
    // The new parent may be active where the old one was not, or the reverse, so the owner is
    // given its earlier state to compare.
    owner_->HierarchyActivityChanged(wasActive);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= int(children_.size())) return nullptr;
    return children_[size_t(index)];
}

// Empty parts are skipped, so "/a//b" equals "a/b" and an empty path returns this object. ".."
// above a root gives nullptr. The first child with a matching name is taken with no going back: if
// a second "a" holds the "b", "a/b" is not found.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            cur = cur->parent_;
            continue;
        }
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->owner_->name == part) {
                next = c;
                break;
            }
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return int(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

// The index counts positions after the object is taken out: moving A to 2 in A, B, C, D gives B,
// C, A, D. Clamping against the shortened list lets any large index mean last.
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    StructureChanged();
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    index = std::clamp(index, 0, int(sib.size()));
    sib.insert(sib.begin() + index, this);
}

// An object counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

}  // namespace engine
