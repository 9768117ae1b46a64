/*
 * Turns asset paths into loaded objects and remembers them, so that later requests for a path get
 * the same object. Each load function looks in its cache, checks that the path stays inside the
 * assets folder, reads the file, and stores the result only if it is usable. Data assets and
 * templates are built from JSON, text is read as it is, and other kinds go through loaders
 * registered by type. All state sits in one Db object without locking, so calls must not overlap
 * between threads. Install hands the three load functions to AssetSource.
 */
#include "platform/data/AssetDatabase.h"

#include "platform/core/AssetSource.h"
#include "platform/core/DataAsset.h"
#include "platform/core/FieldReader.h"
#include "platform/core/LoadReport.h"
#include "platform/core/Log.h"
#include "platform/data/ContentChecks.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/TextAsset.h"
#include "platform/io/FileIO.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <unistd.h>

// No filesystem call here may throw: an asset name is content, and a name the system refuses (a
// component over 255 bytes, a path too long) is a fault to report, not a crash. Every call takes
// an error_code.
namespace engine {
namespace fs = std::filesystem;

namespace {

struct Db {
    std::string root;
    // One map for data assets, texts and loader-made assets alike, so a hit may be of another type
    // than the caller wants. It holds a share of each asset until Clear.
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> assets;
    // Each entry owns a whole object tree with the root first, and is never empty.
    std::map<std::string, std::vector<std::unique_ptr<GameObject>>, std::less<>> templates;
    // Keys are raw pointers to roots owned by templates, so the two maps must be cleared together.
    std::map<const GameObject*, std::string> templatePaths;
    // Paths whose template is being built right now, used to detect a template that contains
    // itself.
    std::set<std::string, std::less<>> loadingTemplates;
    std::map<std::type_index, AssetDatabase::Loader> loaders;
    // Folder listings, read once: the assets folder is the game's own data and does not change
    // while it runs (screens that show a folder's pictures ask for it every time they open).
    std::map<std::string, std::vector<std::string>, std::less<>> listings;
};

void ForgetListings(Db& d) { d.listings.clear(); }

// Built on first use, so a loader can be registered even during static initialization.
Db& db() {
    static Db d;
    return d;
}

bool IsThere(const fs::path& p) {
    std::error_code ec;
    return fs::exists(p, ec);
}

std::string FindRoot() {
    // The environment variable wins over every search and is not checked; an empty one counts as
    // unset.
    if (const char* env = std::getenv("TANKRANK_ASSETS"); env && *env) return env;
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n > 0) {
        // readlink adds no terminator, which is why one byte of the buffer was held back.
        buf[n] = 0;
        fs::path dir = fs::path(buf).parent_path();
        // Tries the executable's folder and three levels above it: for /a/b/build/bin these are
        // bin, build, b and a.
        for (int up = 0; up < 4 && !dir.empty(); ++up) {
            if (IsThere(dir / "assets" / "project.json")) return (dir / "assets").string();
            dir = dir.parent_path();
        }
    }
    std::error_code ec;
    // Next comes the working directory, made absolute so that a later change of directory does not
    // move the root.
    if (IsThere("assets/project.json"))
        if (fs::path abs = fs::absolute("assets", ec); !ec) return abs.string();
#ifdef TANKRANK_SOURCE_ASSETS
    return TANKRANK_SOURCE_ASSETS;
#else
    return "assets";
#endif
}

// Compares whole path components, so "ui/../x.json" is refused while "a..b.json" passes. Empty and
// absolute paths are refused too.
bool SafeRelative(std::string_view rel) {
    // Asset paths stay inside the assets folder.
    if (rel.empty() || rel.front() == '/') return false;
    fs::path p(rel);
    for (auto& part : p)
        if (part == "..") return false;
    return true;
}

}  // namespace

// Only the folder listings are dropped; assets and templates already loaded stay cached until
// Clear.
void AssetDatabase::SetRoot(std::string dir) {
    db().root = std::move(dir);
    ForgetListings(db());
}

const std::string& AssetDatabase::Root() {
    // An empty root means not yet set, so the search runs on first use.
    if (db().root.empty()) db().root = FindRoot();
    return db().root;
}

std::string AssetDatabase::FullPath(std::string_view rel) { return Root() + "/" + std::string(rel); }

bool AssetDatabase::Exists(std::string_view rel) { return SafeRelative(rel) && IsThere(FullPath(rel)); }

// A second loader for the same type replaces the first.
void AssetDatabase::RegisterLoader(std::type_index type, Loader loader) { db().loaders[type] = std::move(loader); }

std::shared_ptr<DataAsset> AssetDatabase::LoadDataAsset(const std::string& path, std::string& error) {
    auto& d = db();
    if (auto it = d.assets.find(path); it != d.assets.end()) {
        auto da = std::dynamic_pointer_cast<DataAsset>(it->second);
        if (!da) error = "asset '" + path + "' is not a data asset";
        return da;
    }
    if (!SafeRelative(path)) {
        error = "asset path '" + path + "' leaves the assets folder";
        return nullptr;
    }
    // Faults go to the collector if one is active, otherwise to a local report, so the code below
    // always has a report to write to.
    LoadReport* collector = LoadReport::Collector();
    LoadReport local;
    Json j = SceneLoader::ReadJsonFile(path, collector ? collector : &local);
    if (j.is_discarded()) {
        error = "data asset '" + path + "' is missing or not valid JSON";
        return nullptr;
    }
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
        error = "data asset '" + path + "' needs a \"type\"";
        return nullptr;
    }
    const TypeInfo* info = TypeRegistry::Find(j["type"].get<std::string>());
    // The type must be registered, be a data asset and have a factory; a component's name is
    // refused here.
    if (!info || info->kind != TypeKind::DataAsset || !info->createAsset) {
        error = "data asset '" + path + "': unknown type '" + j["type"].get<std::string>() + "'";
        return nullptr;
    }
    auto obj = std::dynamic_pointer_cast<DataAsset>(info->createAsset());
    obj->assetPath = path;
    d.assets[path] = obj;  // before reading, so that a self-reference finds it
    ReadContext ctx;
    ctx.file = path;
    ctx.report = collector ? collector : &local;
    // A data asset belongs to no scene, so references to scene objects resolve to null.
    ctx.resolveObject = [](std::string_view) -> GameObject* { return nullptr; };
    FieldReader::ReadObject(j, *obj, ctx, {"type"});
    // Postponed work runs once all fields are read, and before the checks, so that these see the
    // finished asset.
    for (auto& f : ctx.fixups) f();
    // The content checks are skipped when reading already found problems.
    if (ctx.problems > 0 || ContentChecks::CheckAsset(*obj, path, *ctx.report) > 0) {
        // Undoes the early insertion, so a faulty asset is not served from the cache and a later
        // request tries again.
        d.assets.erase(path);
        error = "data asset '" + path + "' has faults";
        return nullptr;
    }
    return obj;
}

std::shared_ptr<TextAsset> AssetDatabase::LoadText(const std::string& path, std::string& error) {
    auto& d = db();
    if (auto it = d.assets.find(path); it != d.assets.end()) return std::dynamic_pointer_cast<TextAsset>(it->second);
    if (!SafeRelative(path)) {
        error = "asset path '" + path + "' leaves the assets folder";
        return nullptr;
    }
    auto text = FileIO::ReadAll(FullPath(path));
    if (!text) {
        error = "text asset '" + path + "' is missing";
        return nullptr;
    }
    auto t = std::make_shared<TextAsset>();
    t->assetPath = path;
    t->text = std::move(*text);
    d.assets[path] = t;
    return t;
}

namespace {
/// A loader that answers with a stand-in gives it together with the reason: the stand-in is used,
/// and the reason is reported as a fault with a fallback (listed by --validate, refusing nothing).
void ReportStandIn(const std::string& path, std::string& note) {
    // An empty note means an ordinary load with nothing to report.
    if (note.empty()) return;
    LoadReport local;
    LoadReport* collector = LoadReport::Collector();
    (collector ? collector : &local)->AddFallback(path, "", note);
    // Cleared so that the caller does not take the reason for a failed load.
    note.clear();
}
}  // namespace

std::shared_ptr<Asset> AssetDatabase::LoadAsset(const std::string& path, std::type_index type, std::string& error) {
    auto& d = db();
    // Returns the cached asset without comparing it with type; Load does the cast afterwards.
    if (auto it = d.assets.find(path); it != d.assets.end()) return it->second;
    if (type == std::type_index(typeid(TextAsset))) return LoadText(path, error);
    if (!SafeRelative(path)) {
        error = "asset path '" + path + "' leaves the assets folder";
        return nullptr;
    }
    auto loaderIt = d.loaders.find(type);
    if (loaderIt == d.loaders.end()) {
        // Any registered kind will do (an argument of unknown type): try each.
        if (type == std::type_index(typeid(Asset))) {
            for (auto& [t, loader] : d.loaders) {
                // Each attempt gets its own message, so the complaints of loaders that do not fit
                // are dropped.
                std::string e;
                if (auto a = loader(FullPath(path), e)) {
                    ReportStandIn(path, e);
                    a->assetPath = path;
                    d.assets[path] = a;
                    return a;
                }
            }
            // Text comes last because it accepts any file that can be read, and would otherwise
            // hide the loaders.
            return LoadText(path, error);
        }
        error = "no loader for the asset '" + path + "'";
        return nullptr;
    }
    std::error_code ec;
    if (!fs::exists(FullPath(path), ec)) {
        // ENOENT is plainly missing; anything else (a name the system refuses) says why.
        error = !ec || ec == std::errc::no_such_file_or_directory
                    ? "asset '" + path + "' is missing"
                    : "asset '" + path + "' cannot be read (" + ec.message() + ")";
        return nullptr;
    }
    auto a = loaderIt->second(FullPath(path), error);
    if (!a) {
        // Makes sure a failure has a message even if the loader gave none.
        if (error.empty()) error = "asset '" + path + "' cannot be loaded";
        return nullptr;
    }
    ReportStandIn(path, error);
    a->assetPath = path;
    d.assets[path] = a;
    return a;
}

GameObject* AssetDatabase::LoadTemplate(const std::string& path, std::string& error) {
    auto& d = db();
    if (auto it = d.templates.find(path); it != d.templates.end()) return it->second.front().get();
    if (!SafeRelative(path)) {
        error = "template path '" + path + "' leaves the assets folder";
        return nullptr;
    }
    // If A contains B and B contains A, the inner request for A finds its path still in the set
    // and fails instead of recursing forever.
    if (d.loadingTemplates.count(path)) {
        error = "template '" + path + "' refers to itself";
        return nullptr;
    }
    LoadReport* collector = LoadReport::Collector();
    LoadReport local;
    Json j = SceneLoader::ReadJsonFile(path, collector ? collector : &local);
    if (j.is_discarded()) {
        error = "template '" + path + "' is missing or not valid JSON";
        return nullptr;
    }
    d.loadingTemplates.insert(path);
    auto tree = SceneLoader::BuildTemplate(j, path, collector ? collector : &local);
    // Removed whether or not building worked; otherwise the next attempt after a failure would be
    // reported as a self-reference.
    d.loadingTemplates.erase(path);
    if (tree.empty()) {
        error = "template '" + path + "' has faults";
        return nullptr;
    }
    // Marks every object of the tree, not just the root, as a template and inactive.
    for (auto& g : tree) {
        g->isTemplate_ = true;
        g->activeInHierarchy_ = false;
    }
    // Taken before the tree is moved into the map; moving the vector leaves the objects at their
    // addresses, so the pointer stays valid.
    GameObject* root = tree.front().get();
    d.templatePaths[root] = path;
    d.templates[path] = std::move(tree);
    return root;
}

// Knows roots only: a child of a template gives an empty string.
std::string AssetDatabase::TemplatePathOf(const GameObject* root) {
    auto& d = db();
    auto it = d.templatePaths.find(root);
    return it == d.templatePaths.end() ? std::string{} : it->second;
}

const std::vector<std::string>& AssetDatabase::ListFolder(std::string_view folder) {
    auto& d = db();
    if (auto it = d.listings.find(folder); it != d.listings.end()) return it->second;
    std::vector<std::string> out;
    std::error_code ec;
    fs::path dir = FullPath(folder);
    if (SafeRelative(folder) && fs::is_directory(dir, ec)) {
        // increment with an error code is used because ++ may throw. An error ends the loop and
        // keeps the names found so far.
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            // Separate from ec, so that one unreadable entry is skipped without ending the loop.
            std::error_code kind;
            if (it->is_regular_file(kind)) out.push_back(it->path().filename().string());
        }
        std::sort(out.begin(), out.end());
    }
    // A refused or missing folder is stored as an empty list, so it is not looked up again. Map
    // entries do not move, so references handed out earlier survive new insertions.
    return d.listings.emplace(std::string(folder), std::move(out)).first->second;
}

std::vector<std::string> AssetDatabase::ListFilesRecursive(std::string_view folder, std::string_view ext) {
    std::vector<std::string> out;
    std::error_code ec;
    fs::path dir = FullPath(folder);
    if (!fs::is_directory(dir, ec)) return out;
    // Walks the disk on every call, since nothing is cached here.
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        if (!it->is_regular_file(kind)) continue;
        // The extension includes its dot, as in ".json", and must match exactly; an empty one
        // accepts every file.
        if (!ext.empty() && it->path().extension() != ext) continue;
        // Paths are relative to the root, not to folder: listing "ui" yields "ui/icons/a.svg".
        fs::path rel = fs::relative(it->path(), Root(), kind);
        if (!kind) out.push_back(rel.generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Template pointers from LoadTemplate dangle after this, while assets still shared elsewhere live
// on. The root and the registered loaders are kept.
void AssetDatabase::Clear() {
    auto& d = db();
    d.assets.clear();
    d.templatePaths.clear();
    d.templates.clear();
    d.loadingTemplates.clear();
    ForgetListings(d);
}

void AssetDatabase::Install() {
    // The functions are given in the order template, asset, data asset.
    AssetSource::Install({
        [](const std::string& path, std::string& error) { return LoadTemplate(path, error); },
        [](const std::string& path, std::type_index type, std::string& error) { return LoadAsset(path, type, error); },
        [](const std::string& path, std::string& error) { return LoadDataAsset(path, error); },
    });
}

}  // namespace engine
