/*
 * Walks the engine's root objects and writes them and their descendants into one flat JSON list.
 * Dump adds the scene name and clock values, DumpObject writes one object and recurses, and
 * DumpComponent hands PathOf to the field writer as its way of naming object references.
 */
#include "platform/data/SceneDumper.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldWriter.h"
#include "platform/core/Time.h"
#include "platform/data/AssetDatabase.h"

namespace engine {
namespace {

void DumpObject(GameObject& go, Json& list) {
    Json o = Json::object();
    o["path"] = go.Path();
    o["active"] = go.activeInHierarchy();
    o["activeSelf"] = go.activeSelf();
    o["tag"] = go.tag;
    o["layer"] = go.layer;
    Vector3 p = go.transform.position();
    o["position"] = Json::array({p.x, p.y, p.z});
    o["rotation"] = go.transform.rotation();
    Json comps = Json::array();
    for (auto& c : go.components()) comps.push_back(SceneDumper::DumpComponent(*c));
    o["components"] = std::move(comps);
    list.push_back(std::move(o));
    // Children go into the same list, not inside their parent's entry. The parent has already been
    // pushed, so it comes before them.
    for (Transform* child : go.transform.children()) DumpObject(child->gameObject(), list);
}

}  // namespace

std::string SceneDumper::PathOf(const GameObject* go) {
    if (!go) return {};
    if (go->isTemplate()) {
        const GameObject* root = &const_cast<GameObject*>(go)->transform.root().gameObject();
        std::string file = AssetDatabase::TemplatePathOf(root);
        // Cuts the root's name and one separator off the path: with root "Enemy", "Enemy/Body"
        // becomes "Body" and the result is the file name followed by "#Body". The root itself is
        // named by the file alone.
        std::string rel = go == root ? std::string{} : go->Path().substr(root->name.size() + 1);
        return rel.empty() ? file : file + "#" + rel;
    }
    return go->Path();
}

Json SceneDumper::DumpComponent(Component& c) {
    WriteContext ctx;
    ctx.pathOf = [](const GameObject* g) { return PathOf(g); };
    Json fields = FieldWriter::WriteObject(c, ctx);
    Json out = Json::object();
    out["type"] = c.GetTypeInfo().name;
    out["enabled"] = c.enabled();
    for (auto it = fields.begin(); it != fields.end(); ++it) out[it.key()] = it.value();
    return out;
}

Json SceneDumper::Dump(const Engine& engine) {
    Json root = Json::object();
    root["scene"] = engine.activeSceneName();
    root["frame"] = engine.clock().frameCount;
    root["time"] = engine.clock().timeAsDouble;
    root["timeScale"] = engine.clock().timeScale;
    Json list = Json::array();
    for (GameObject* r : engine.Roots()) DumpObject(*r, list);
    root["objects"] = std::move(list);
    return root;
}

}  // namespace engine
