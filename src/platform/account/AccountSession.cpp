#include "platform/account/AccountSession.h"

#include "platform/core/Log.h"
#include "platform/core/StdCompat.h"
#include "platform/io/DamagedFile.h"
#include "platform/io/DataDirectory.h"
#include "platform/io/FileIO.h"
#include "platform/io/JsonReader.h"
#include "platform/io/OutsideWorld.h"

#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <random>
#include <system_error>

namespace engine {
namespace {

// Two lowercase digits per byte, high half first: 0x3F gives "3f". Load accepts only what
// AccessToken::IsWellFormed does, so the two must agree.
std::string ToHex(std::span<const unsigned char> bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char b : bytes) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

/// A session file that others can read is made private again (an older copy, a careless restore),
/// and a link in its place is replaced by a private file of its own: what the link points to (maybe
/// outside the data directory) is never touched, as with every store's writes.
void KeepPrivate(const std::string& path, std::string_view text) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return;
    const bool link = S_ISLNK(info.st_mode);
    if (!link && (info.st_mode & 077) == 0) return;
    std::string error;
    if (DataDirectory::WriteFile(path, text, error, S_IRUSR | S_IWUSR))
        Log::Warning("The login session file {} was {}; it is now a private file", path,
                     link ? "a link" : "readable by others");
    else Log::Warning("The login session file {} cannot be made private: {}", path, error);
}

/// A fault of the JSON reader without what it quotes: its context can hold the token's bytes.
std::string WithoutContent(const std::string& fault) {
    static constexpr std::string_view kAtByte = "at byte ";
    if (fault.rfind(kAtByte, 0) == 0) {
        const auto end = fault.find_first_not_of("0123456789", kAtByte.size());
        return "not valid JSON " + fault.substr(0, end == std::string::npos ? fault.size() : end);
    }
    return "not valid JSON";
}

}  // namespace

std::string AccountSession::Path() { return DataDirectory::Join(FileName); }

bool AccountSession::RandomBytes(std::span<unsigned char> out) {
    bool ok = true;
    // From outside: a replay gives the recorded bytes back, so it issues the recorded token.
    OutsideWorld::Read(OutsideWorld::Source::Entropy, out, [&ok](std::span<unsigned char> bytes) {
        if (FillRandom(bytes.data(), bytes.size())) return;
        try {
            std::random_device device;
            for (unsigned char& b : bytes) b = static_cast<unsigned char>(device());
        } catch (...) { ok = false; }
    });
    return ok;
}

std::optional<AccountSession> AccountSession::Issue(std::string clientId, std::string& error) {
    std::array<unsigned char, AccessToken::Bytes> bytes{};
    if (!RandomBytes(bytes)) {
        error = "no random source for a new access token";
        return std::nullopt;
    }
    AccountSession s;
    s.clientId = std::move(clientId);
    s.token = AccessToken(ToHex(bytes));
    bytes.fill(0);
    return s;
}

std::optional<AccountSession> AccountSession::Load(std::string_view clientId) {
    using Status = FileIO::ReadResult::Status;
    const std::string path = Path();
    FileIO::ReadResult read = FileIO::Read(path);
    switch (read.status) {
        case Status::Missing: return std::nullopt;  // nobody logged in
        case Status::Refused:
            // Not ours to read, so not ours to replace either: a login now cannot be kept.
            Log::Error("The login session file {} is left alone ({}); logged out, and a login cannot be kept", path,
                       read.error);
            DataDirectory::ReportWriteFailure();
            return std::nullopt;
        case Status::Failed: Log::Warning("Cannot read {}: {}; logged out", path, read.error); return std::nullopt;
        case Status::Read: KeepPrivate(path, read.data); break;
    }
    // Kept aside before a new login writes over the name (DamagedFile). No message quotes the file:
    // whatever it holds may be the token.
    auto damaged = [&](const std::string& why) {
        DamagedFile::Keep(path, why);
        Log::Warning("The login session file {} is damaged ({}); logged out", path, why);
        return std::nullopt;
    };
    JsonReader::Result parsed = JsonReader::Parse(read.data);
    if (!parsed.ok()) return damaged(WithoutContent(parsed.fault));
    const Json& j = parsed.value;
    if (!j.is_object()) return damaged("not a JSON object");
    auto id = j.find("clientId");
    auto token = j.find("token");
    if (id == j.end() || !id->is_string()) return damaged("no client identifier");
    if (token == j.end() || !token->is_string()) return damaged("no token");
    const std::string& hex = token->get_ref<const std::string&>();
    if (!AccessToken::IsWellFormed(hex)) return damaged("malformed token");
    if (id->get_ref<const std::string&>() != clientId) {
        Log::Warning("The login session in {} was issued to another client; logged out", path);
        return std::nullopt;
    }
    AccountSession s;
    s.clientId = std::string(clientId);
    s.token = AccessToken(hex);
    return s;
}

bool AccountSession::Store(std::string& error) const {
    nlohmann::ordered_json j;
    j["clientId"] = clientId;
    j["token"] = std::string(token.Secret());
    return DataDirectory::WriteFile(Path(), j.dump(1, ' ', false, nlohmann::ordered_json::error_handler_t::replace),
                                    error, S_IRUSR | S_IWUSR);
}

bool AccountSession::Erase(std::string& error) { return DataDirectory::RemoveFile(Path(), error); }

}  // namespace engine
