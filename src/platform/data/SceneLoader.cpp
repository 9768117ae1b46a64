/*
 * Turns scene and template JSON into object trees, and gives them out only when no problem was
 * counted on the way. BuildObject makes or edits one object and recurses through its children,
 * while a shared Builder keeps the new objects, the roots and the current JSON location.
 * References are resolved afterwards by fixups, once the whole tree exists. A scene then passes
 * the optional content rules and is adopted by the engine; a template is returned to the caller.
 * Install connects BuildScene to the engine.
 */
#include "platform/data/SceneLoader.h"

#include "platform/core/Cloner.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/LoadReport.h"
#include "platform/core/Log.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/ContentChecks.h"
#include "platform/data/ProjectSettings.h"
#include "platform/io/FileIO.h"
#include "platform/io/JsonReader.h"

namespace engine {
namespace {

// The state of one build. `out` owns the objects as a flat list, the hierarchy lives only in their
// transforms, and `roots` points at those without a parent. When a build is refused, destroying
// the Builder frees what it still owns.
struct Builder {
    ReadContext ctx;
    std::vector<std::unique_ptr<GameObject>> out;
    std::vector<GameObject*> roots;
};

void ReadComponents(const Json& list, GameObject& go, bool fromTemplate, Builder& b) {
    ReadContext& ctx = b.ctx;
    if (!list.is_array()) return ctx.Problem(ctx.location, "expected a list of components");
    // ctx.location is one cursor shared by the whole build. It is saved here and put back at the
    // end, so that the caller's later problems are not reported at the last component.
    std::string base = ctx.location;
    for (size_t i = 0; i < list.size(); ++i) {
        ctx.location = base + "/" + std::to_string(i);
        const Json& cj = list[i];
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
            ctx.Problem(ctx.location, "a component needs a \"type\" text");
            continue;
        }
        std::string type = cj["type"].get<std::string>();
        Component* comp = nullptr;
        // In a template copy an entry edits the component of its type. Components attached earlier
        // in this list count too, so two entries of a type the template lacks add one component
        // and then change it. In a plain object each entry adds its own.
        if (fromTemplate)
            for (auto& c : go.components())
                if (c->GetTypeInfo().name == type) comp = c.get();
        if (!comp) {
            const TypeInfo* info = TypeRegistry::Find(type);
            // A type that is registered but is not a component, or has no factory, is refused like
            // an unknown one.
            if (!info || info->kind != TypeKind::Component || !info->createComponent) {
                ctx.Problem(ctx.location + "/type", "unknown component type '" + type + "'");
                continue;
            }
            comp = go.AttachComponent(info->createComponent());
        }
        comp->SetSource(ContentChecks::Spot(ctx.file, ctx.location));
        if (cj.contains("enabled")) {
            if (cj["enabled"].is_boolean()) comp->SetEnabled(cj["enabled"].get<bool>());
            else ctx.Problem(ctx.location + "/enabled", "expected a bool");
        }
        FieldReader::ReadObject(cj, *comp, ctx, {"type", "enabled"});
    }
    ctx.location = base;
}

/// The child of a template copy that a "children" entry edits instead of adding a new one: an
/// entry with no template of its own whose name is that of a child the template brought.
GameObject* TemplateChildToEdit(const Json& entry, const std::vector<GameObject*>& fromTemplate) {
    // An entry with its own "template" adds a new child even when its name matches one the
    // template brought.
    if (!entry.is_object() || entry.contains("template") || !entry.contains("name") || !entry["name"].is_string())
        return nullptr;
    const std::string& name = entry["name"].get_ref<const std::string&>();
    for (GameObject* c : fromTemplate)
        if (c->name == name) return c;
    return nullptr;
}

/// Builds one object entry. With `edit` set, the entry changes that object (a child of a template
/// copy) instead of making a new one: its fields and components override the template's.
GameObject* BuildObject(const Json& j, GameObject* parent, Builder& b, GameObject* edit = nullptr) {
    ReadContext& ctx = b.ctx;
    if (!j.is_object()) {
        ctx.Problem(ctx.location, "expected an object, found " + detail::DescribeJsonType(j));
        return nullptr;
    }
    GameObject* go = nullptr;
    bool fromTemplate = false;
    if (edit) {
        go = edit;
        fromTemplate = true;
    } else if (j.contains("template")) {
        if (!j["template"].is_string()) {
            ctx.Problem(ctx.location + "/template", "expected a template path");
            return nullptr;
        }
        std::string err;
        GameObject* tpl = AssetDatabase::LoadTemplate(j["template"].get<std::string>(), err);
        if (!tpl) {
            ctx.Problem(ctx.location + "/template", err);
            return nullptr;
        }
        auto tree = Cloner::CloneTree(*tpl);
        // The pointer is taken before the owners move into b.out and stays valid, because moving a
        // unique_ptr does not move the object it owns.
        go = tree.front().get();
        for (auto& t : tree) b.out.push_back(std::move(t));
        fromTemplate = true;
    } else {
        b.out.push_back(std::make_unique<GameObject>("GameObject"));
        go = b.out.back().get();
    }
    // An edited child already hangs under its parent in the copy, so it is neither attached again
    // nor listed as a root.
    if (!edit) {
        if (parent) go->transform.SetParent(&parent->transform, false);
        else b.roots.push_back(go);
    }
    // Taken before any "children" entry is read, so that only children the template brought can be
    // edited. Two entries named "Coin" make two objects if the template has no Coin, but both edit
    // the same one if it has.
    std::vector<GameObject*> templateChildren;
    if (fromTemplate)
        for (Transform* c : go->transform.children()) templateChildren.push_back(&c->gameObject());

    std::string base = ctx.location;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        ctx.location = base + "/" + key;
        if (key == "template") continue;
        if (key == "name") {
            if (v.is_string()) go->name = v.get<std::string>();
            else ctx.Problem(ctx.location, "expected a text");
        } else if (key == "tag") {
            if (!v.is_string()) ctx.Problem(ctx.location, "expected a text");
            else if (!ProjectSettings::IsKnownTag(v.get<std::string>()))
                ctx.Problem(ctx.location, "unknown tag '" + v.get<std::string>() + "' (add it to project.json)");
            else go->tag = v.get<std::string>();
        } else if (key == "layer") {
            int layer = -1;
            // The range is tested on the 64-bit value before it is narrowed. A wrong type, a
            // number outside 0-31 and an unknown name all end as -1 and share one report below.
            if (v.is_number_integer())
                layer = v.get<int64_t>() < 0 || v.get<int64_t>() > 31 ? -1 : int(v.get<int64_t>());
            else if (v.is_string()) layer = ProjectSettings::NameToLayer(v.get<std::string>());
            if (layer < 0 || layer > 31) ctx.Problem(ctx.location, "expected a layer number 0-31 or a layer name");
            else go->layer = layer;
        } else if (key == "active") {
            if (v.is_boolean()) go->SetActive(v.get<bool>());
            else ctx.Problem(ctx.location, "expected a bool");
        } else if (key == "position") {
            FieldReader::ReadValue(v, go->transform.localPosition, ctx);
        } else if (key == "rotation") {
            FieldReader::ReadValue(v, go->transform.localRotation, ctx);
        } else if (key == "scale") {
            // Starts from the current scale so that the two-number form keeps z: on a copy scaled
            // (1, 1, 2), [3, 4] gives (3, 4, 2). Any other form goes to the general reader.
            Vector3 s = go->transform.localScale;
            if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number() &&
                detail::UsableContentNumber(v[0].get<double>()) && detail::UsableContentNumber(v[1].get<double>()))
                s = Vector3(v[0].get<float>(), v[1].get<float>(), s.z);
            else FieldReader::ReadValue(v, s, ctx);
            go->transform.localScale = s;
        } else if (key == "components") {
            ReadComponents(v, *go, fromTemplate, b);
        } else if (key == "children") {
            if (!v.is_array()) {
                ctx.Problem(ctx.location, "expected a list of objects");
                continue;
            }
            std::string cb = ctx.location;
            for (size_t i = 0; i < v.size(); ++i) {
                ctx.location = cb + "/" + std::to_string(i);
                // The result can be ignored, because a failed child has already reported its
                // problem to ctx. The loop goes on, so one run reports the faults of its siblings
                // as well.
                BuildObject(v[i], go, b, TemplateChildToEdit(v[i], templateChildren));
            }
        } else {
            ctx.Problem(ctx.location, "unknown field '" + key + "'");
        }
    }
    ctx.location = base;
    return go;
}

// Matches the first path segment against the root names and searches for the rest below that root:
// "/UI/Panel/Title" looks for "Panel/Title" under "UI". When several roots share the name, one
// without the rest is passed over and the next is tried.
GameObject* ResolveFromRoots(const std::vector<GameObject*>& roots, std::string_view path) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (GameObject* r : roots) {
        if (r->name != first) continue;
        Transform* t = rest.empty() ? &r->transform : r->transform.Find(rest);
        if (t) return &t->gameObject();
    }
    return nullptr;
}

void RunFixups(ReadContext& ctx) {
    // A fixup may add more (none do today); run until settled.
    while (!ctx.fixups.empty()) {
        // The batch is moved out before it runs, so a fixup can append to ctx.fixups without
        // disturbing this loop. The clear makes sure that the moved-from list is empty.
        auto f = std::move(ctx.fixups);
        ctx.fixups.clear();
        for (auto& fn : f) fn();
    }
}

}  // namespace

Json SceneLoader::ReadJsonFile(const std::string& rel, LoadReport* report) {
    auto text = FileIO::ReadAll(AssetDatabase::FullPath(rel));
    LoadReport local;
    // With no report given, problems go to a throwaway one, so the code below needs no null test.
    LoadReport& r = report ? *report : local;
    if (!text) {
        r.Add(rel, "", "file missing or unreadable");
        return Json(Json::value_t::discarded);
    }
    // Strict: a key given twice or nesting deeper than JsonReader::MaxDepth is a fault too.
    JsonReader::Result parsed = JsonReader::Parse(*text);
    if (!parsed.ok()) r.Add(rel, "", "not valid JSON (" + parsed.fault + ")");
    Json j = std::move(parsed.value);
    return j;
}

// The steps run from shape check through building and reference lookup to the content rules, and
// the engine adopts the objects only after the last of them. On false, `roots` is left as the
// caller passed it.
bool SceneLoader::BuildSceneFromJson(Engine& engine, const Json& scene, const std::string& file,
                                     std::vector<GameObject*>& roots, LoadReport* report, bool replacesScene,
                                     bool contentRules) {
    LoadReport local;
    Builder b;
    b.ctx.file = file;
    b.ctx.report = report ? report : &local;
    if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) {
        b.ctx.Problem("", "a scene is an object with an \"objects\" list");
        return false;
    }
    // An unknown top-level field dooms the scene but does not stop the build, so faults inside the
    // objects are reported in the same run.
    for (auto it = scene.begin(); it != scene.end(); ++it)
        if (it.key() != "objects" && it.key() != "name" && it.key() != "comment")
            b.ctx.Problem("/" + it.key(), "unknown field '" + it.key() + "'");
    const Json& objs = scene["objects"];
    for (size_t i = 0; i < objs.size(); ++i) {
        b.ctx.location = "/objects/" + std::to_string(i);
        BuildObject(objs[i], nullptr, b);
    }
    b.ctx.location.clear();
    Builder* bp = &b;
    Engine* ep = &engine;
    // The new scene's own objects win over running ones with the same path. The resolver holds
    // pointers to the local Builder and the engine, so it must not be used after this function
    // returns.
    b.ctx.resolveObject = [bp, ep, replacesScene](std::string_view path) -> GameObject* {
        if (GameObject* g = ResolveFromRoots(bp->roots, path)) return g;
        GameObject* g = ep->FindByPath(path, true);  // a survivor of an earlier scene
        return g && (!replacesScene || g->persistent()) ? g : nullptr;
    };
    RunFixups(b.ctx);
    // Tested only after the fixups, so that problems they report count too.
    if (b.ctx.problems > 0) return false;
    // The content rules: a scene that breaks one is refused, as --validate reports it.
    if (contentRules && ContentChecks::CheckScene(b.roots, file, *b.ctx.report) > 0) return false;
    // Copied before ownership passes on; the pointers stay good because only the owners move.
    roots = b.roots;
    engine.Adopt(std::move(b.out), false);
    return true;
}

bool SceneLoader::BuildScene(Engine& engine, const std::string& name, std::vector<GameObject*>& roots,
                             LoadReport* report) {
    std::string rel = ScenePath(name);
    Json j = ReadJsonFile(rel, report);
    // An unreadable file is told apart by the discarded value, so that it is not reported again as
    // a scene without an "objects" list.
    if (j.is_discarded()) {
        Log::Error("scene '{}' cannot be loaded; staying on the current scene", name);
        return false;
    }
    if (!BuildSceneFromJson(engine, j, rel, roots, report, true, true)) {
        Log::Error("scene '{}' has faults; staying on the current scene", name);
        return false;
    }
    return true;
}

std::vector<std::unique_ptr<GameObject>> SceneLoader::BuildTemplate(const Json& object, const std::string& file,
                                                                    LoadReport* report) {
    LoadReport local;
    Builder b;
    b.ctx.file = file;
    b.ctx.report = report ? report : &local;
    GameObject* root = BuildObject(object, nullptr, b);
    // Null means that the top entry itself failed. Faults deeper in the tree still leave a root
    // and are caught by the problem count below.
    if (!root) return {};
    Builder* bp = &b;
    // An empty path or "." means the template's root. Otherwise the path may start with the root's
    // name or below it: under root "Enemy", both "Enemy/Gun" and "Gun" find the child Gun. The
    // engine is not searched, so a template cannot refer to running objects.
    b.ctx.resolveObject = [bp, root](std::string_view path) -> GameObject* {
        if (path.empty() || path == ".") return root;
        if (GameObject* g = ResolveFromRoots(bp->roots, path)) return g;
        Transform* t = root->transform.Find(path);
        return t ? &t->gameObject() : nullptr;
    };
    RunFixups(b.ctx);
    if (b.ctx.problems > 0) return {};
    // `out` is a member, so the move has to be written out; a plain return would try to copy a
    // list of unique_ptr, which does not compile.
    return std::move(b.out);
}

void SceneLoader::Install() {
    Engine::SetSceneSource([](Engine& engine, const std::string& name, std::vector<GameObject*>& roots) {
        return BuildScene(engine, name, roots);
    });
}

}  // namespace engine
