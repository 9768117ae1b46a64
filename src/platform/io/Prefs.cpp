#include "platform/io/Prefs.h"

#include "platform/core/Log.h"
#include "platform/io/DamagedFile.h"
#include "platform/io/DataDirectory.h"
#include "platform/io/FileIO.h"
#include "platform/io/JsonReader.h"

#include <cstdint>

namespace engine {
namespace {

struct Store {
    bool loaded = false;
    std::string path;              ///< the file the values came from and go back to
    Json values = Json::object();  ///< only int-range integers and strings
};

Store& TheStore() {
    static Store store;
    return store;
}

void Load(Store& store) {
    using Status = FileIO::ReadResult::Status;
    store.loaded = true;
    store.path = DataDirectory::Join(Prefs::FileName);
    store.values = Json::object();
    FileIO::ReadResult read = FileIO::Read(store.path);
    if (read.status == Status::Missing) return;  // a first run
    if (read.status == Status::Refused) {
        Log::Error("Preference file {} is left alone ({}); starting with no preferences, which cannot be saved",
                   store.path, read.error);
        return;
    }
    if (read.status == Status::Failed) {
        DamagedFile::Keep(store.path, read.error);
        return;
    }
    JsonReader::Result parsed = JsonReader::Parse(read.data);
    if (parsed.ok() && !parsed.value.is_object())
        parsed.fault = "expected an object, got " + JsonReader::Describe(parsed.value);
    if (!parsed.ok()) {
        DamagedFile::Keep(store.path, parsed.fault);
        Log::Warning("Preference file {} is damaged; starting with no preferences", store.path);
        return;
    }
    int dropped = 0;
    std::string firstFault;
    // The reader refused repeated keys, so entries are appended as they come (indexing an
    // ordered_json by key walks all the entries before it: quadratic over a large file).
    auto& values = store.values.get_ref<Json::object_t&>();
    values.reserve(parsed.value.size());
    for (auto& [key, value] : parsed.value.get_ref<Json::object_t&>()) {
        std::string why;
        if (value.is_string()) {
            values.emplace_back(key, std::move(value));
        } else if (std::optional<std::int32_t> v = JsonReader::Int32(value, why)) {
            values.emplace_back(key, *v);  // 5.0 is stored back as 5
        } else {
            if (firstFault.empty()) firstFault = JsonReader::PointerSegment(key) + ": " + why;
            ++dropped;
        }
    }
    if (dropped > 0) {
        // The readable entries are used; the file as it was is kept, since the next save drops the rest.
        Log::Warning("Preference file {}: ignored {} entries that are neither 32-bit integers nor texts", store.path,
                     dropped);
        DamagedFile::Keep(store.path, firstFault);
    }
}

Store& Loaded() {
    Store& store = TheStore();
    if (!store.loaded) Load(store);
    return store;
}

// The pointer leads into the store and is good only until the next change: ordered_json holds its
// members in a vector, which can move them.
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

// Goes through Loaded so that the store counts as loaded; otherwise the next access would read the
// old entries back from the file.
void Prefs::DeleteAll() { Loaded().values = Json::object(); }

bool Prefs::Save() {
    Store& store = Loaded();
    // Texts set from code may hold invalid UTF-8; replace it rather than fail the whole file.
    std::string text = store.values.dump(2, ' ', false, Json::error_handler_t::replace);
    text += '\n';
    std::string error;
    if (DataDirectory::WriteFile(store.path, text, error)) return true;
    Log::Error("The preferences could not be saved: {}", error);
    DataDirectory::ReportWriteFailure();
    return false;
}

void Prefs::Reset() { TheStore() = Store{}; }

}  // namespace engine
