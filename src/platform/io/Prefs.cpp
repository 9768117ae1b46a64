#include "platform/io/Prefs.h"

#include "platform/core/Log.h"
#include "platform/io/DataDirectory.h"
#include "platform/io/FileIO.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

struct Store {
    bool loaded = false;
    std::string path;                  ///< the file the values came from and go back to
    Json values = Json::object();      ///< only int-range integers and strings
};

Store& TheStore() {
    static Store store;
    return store;
}

bool FitsInt(const Json& value) {
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max());
    if (value.is_number_integer()) {
        auto v = value.get<std::int64_t>();
        return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
    }
    return false;
}

void Load(Store& store) {
    store.loaded = true;
    store.path = DataDirectory::Join(Prefs::FileName);
    store.values = Json::object();
    auto text = FileIO::ReadAll(store.path);  // a missing file is a first run; read errors are logged there
    if (!text) return;

    Json parsed = Json::parse(*text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::Warning("Preference file {} is damaged; starting with no preferences", store.path);
        return;
    }
    int dropped = 0;
    for (auto& [key, value] : parsed.items()) {
        if (value.is_string() || FitsInt(value))
            store.values[key] = std::move(value);
        else
            ++dropped;
    }
    if (dropped > 0)
        Log::Warning("Preference file {}: ignored {} entries that are neither 32-bit integers nor texts", store.path,
                     dropped);
}

Store& Loaded() {
    Store& store = TheStore();
    if (!store.loaded) Load(store);
    return store;
}

const Json* Find(std::string_view key) {
    Json& values = Loaded().values;
    auto it = values.find(std::string(key));
    return it == values.end() ? nullptr : &*it;
}

}  // namespace

int Prefs::GetInt(std::string_view key, int def) {
    const Json* value = Find(key);
    return value && value->is_number_integer() ? value->get<int>() : def;
}

void Prefs::SetInt(std::string_view key, int value) { Loaded().values[std::string(key)] = value; }

std::string Prefs::GetString(std::string_view key, std::string_view def) {
    const Json* value = Find(key);
    return value && value->is_string() ? value->get<std::string>() : std::string(def);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    Loaded().values[std::string(key)] = std::string(value);
}

bool Prefs::HasKey(std::string_view key) { return Find(key) != nullptr; }

void Prefs::DeleteKey(std::string_view key) { Loaded().values.erase(std::string(key)); }

void Prefs::DeleteAll() { Loaded().values = Json::object(); }

bool Prefs::Save() {
    Store& store = Loaded();
    // Texts set from code may hold invalid UTF-8; replace it rather than fail the whole file.
    std::string text = store.values.dump(2, ' ', false, Json::error_handler_t::replace);
    text += '\n';
    return FileIO::WriteAtomic(store.path, text);
}

void Prefs::Reset() { TheStore() = Store{}; }

}  // namespace engine
