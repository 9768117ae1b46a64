/*
 * Copies an object tree in two passes and, for Instantiate, places the copy in the running engine.
 * The first pass walks the original depth first, creating objects and components and noting each
 * original with its copy in a map. The second uses that map to redirect the references held by the
 * copied components. Instantiate then hands the tree to the engine, sets parent and placement, and
 * activates it last.
 */
#include "platform/core/Cloner.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldRemapper.h"
#include "platform/core/Log.h"
#include "platform/core/Reflector.h"

namespace engine {
namespace {

void CopyTree(const GameObject& src, GameObject* parentCopy, std::vector<std::unique_ptr<GameObject>>& out,
              RemapContext& map) {
    auto go = std::make_unique<GameObject>(src.name);
    GameObject* copy = go.get();
    copy->tag = src.tag;
    copy->layer = src.layer;
    copy->SetActive(src.activeSelf());
    copy->transform.localPosition = src.transform.localPosition;
    copy->transform.localRotation = src.transform.localRotation;
    copy->transform.localScale = src.transform.localScale;
    map.map[&src] = copy;
    out.push_back(std::move(go));
    // Passing false keeps the local values copied above instead of recomputing them to hold a
    // world placement.
    if (parentCopy) copy->transform.SetParent(&parentCopy->transform, false);
    for (auto& c : src.components()) {
        if (c->destroyPending()) continue;
        const TypeInfo& type = c->GetTypeInfo();
        if (!type.cloneComponent) {
            Log::Error("component {} on '{}' cannot be copied (not registered)", type.name, src.name);
            continue;
        }
        Component* cc = copy->AttachComponent(type.cloneComponent(*c));
        map.map[c.get()] = cc;
    }
    for (Transform* child : src.transform.children()) CopyTree(child->gameObject(), copy, out, map);
}

}  // namespace

std::vector<std::unique_ptr<GameObject>> Cloner::CloneTree(const GameObject& original) {
    std::vector<std::unique_ptr<GameObject>> out;
    RemapContext map;
    CopyTree(original, nullptr, out, map);
    // This has to wait for the whole tree: a component may refer to an object that the walk
    // reaches later, which has no map entry before then.
    for (auto& go : out)
        for (auto& c : go->components()) FieldRemapper::RemapObject(*c, map);
    return out;
}

GameObject* Cloner::Instantiate(const GameObject& original, Transform* parent, bool worldSpace, const Vector3* position,
                                const float* rotation) {
    Engine& engine = Engine::Current();
    auto tree = CloneTree(original);
    GameObject* root = tree.front().get();
    root->name += "(Clone)";
    // Where the copy goes: the original's world placement unless told otherwise.
    Vector3 worldPos = position ? *position : original.transform.position();
    float worldRot = rotation ? *rotation : original.transform.rotation();
    // The root pointer outlives this move, since only ownership of the heap objects changes hands.
    engine.Adopt(std::move(tree), false);
    if (parent) {
        if (position || worldSpace) {
            root->transform.SetParent(parent, false);
            root->transform.SetPosition(worldPos);
            root->transform.SetRotation(worldRot);
        } else {
            root->transform.SetParent(parent, false);  // local values of the original, under the parent
        }
    } else {
        root->transform.localPosition = worldPos;
        root->transform.localRotation = worldRot;
        // With no parent, local values are world values, so the scale has to include what the
        // original got from its ancestors.
        root->transform.localScale = original.transform.lossyScale();
    }
    // Activation comes after placement, so code it runs finds the final name, parent and position.
    engine.ActivateTree(*root);
    return root;
}

}  // namespace engine
