#pragma once
// The login platform's memory of who is logged in: one file in the data directory,
// "loginSession.json" = {"clientId": "...", "token": "<hex>"}, readable by the user only (0600),
// written whole and atomically. A missing file means nobody is logged in; so does a damaged one
// (with a log line that says so) and one issued to another client identifier.
#include "platform/account/AccessToken.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class AccountSession {
public:
    static constexpr const char* FileName = "loginSession.json";

    std::string clientId;
    AccessToken token;

    /// A new session for `clientId` with a fresh token of AccessToken::Bytes random bytes;
    /// nullopt with `error` when the system has no random source to give.
    [[nodiscard]] static std::optional<AccountSession> Issue(std::string clientId, std::string& error);
    /// The stored session for `clientId`, or nullopt (see above). Never throws.
    [[nodiscard]] static std::optional<AccountSession> Load(std::string_view clientId);
    /// Writes the session file (atomic, mode 0600); false with `error` on failure.
    bool Store(std::string& error) const;
    /// Removes the session file (nothing to do when it is missing); false with `error` on failure.
    static bool Erase(std::string& error);
    /// The session file in the current data directory.
    [[nodiscard]] static std::string Path();

    /// Fills `out` from the kernel's random source (std::random_device when that is unavailable).
    /// False when neither can give bytes.
    static bool RandomBytes(std::span<unsigned char> out);
};

}  // namespace engine
