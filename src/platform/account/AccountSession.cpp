#include "platform/account/AccountSession.h"

#include "platform/core/Log.h"
#include "platform/core/StdCompat.h"
#include "platform/io/DamagedFile.h"
#include "platform/io/DataDirectory.h"
#include "platform/io/FileIO.h"
#include "platform/io/JsonReader.h"

#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <random>
#include <system_error>

namespace engine {
namespace {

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

/// A session file that others can read is made private again (an older copy, a careless restore).
void KeepPrivate(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || (info.st_mode & 077) == 0) return;
    if (::chmod(path.c_str(), S_IRUSR | S_IWUSR) == 0)
        Log::Warning("The login session file {} was readable by others; it is now private", path);
    else
        Log::Warning("The login session file {} is readable by others and cannot be made private: {}", path,
                     std::system_category().message(errno));
}

}  // namespace

std::string AccountSession::Path() { return DataDirectory::Join(FileName); }

bool AccountSession::RandomBytes(std::span<unsigned char> out) {
    if (FillRandom(out.data(), out.size())) return true;
    try {
        std::random_device device;
        for (std::size_t got = 0; got < out.size(); ++got) out[got] = static_cast<unsigned char>(device());
        return true;
    } catch (...) {
        return false;
    }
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
    const std::string path = Path();
    std::optional<std::string> text = FileIO::ReadAll(path);
    if (!text) return std::nullopt;  // no session (or unreadable, logged by FileIO): logged out
    KeepPrivate(path);
    // Kept aside before a new login writes over the name (DamagedFile), with the first fault.
    auto damaged = [&](const std::string& why) {
        DamagedFile::Keep(path, why);
        Log::Warning("The login session file {} is damaged ({}); logged out", path, why);
        return std::nullopt;
    };
    JsonReader::Result parsed = JsonReader::Parse(*text);
    if (!parsed.ok()) return damaged("not a JSON object: " + parsed.fault);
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
    return FileIO::WriteAtomic(Path(), j.dump(1, ' ', false, nlohmann::ordered_json::error_handler_t::replace), &error,
                             S_IRUSR | S_IWUSR);
}

bool AccountSession::Erase(std::string& error) {
    const std::string path = Path();
    if (::unlink(path.c_str()) == 0) {
        FileIO::Changed();
        return true;
    }
    if (errno == ENOENT) return true;
    error = fmt::format("cannot remove {}: {}", path, std::system_category().message(errno));
    return false;
}

}  // namespace engine
