#pragma once
// The access token of a logged-in user: random bytes of the platform's making, as lowercase hex.
// It is a secret: it lives in memory and in the session file (mode 0600) only. Nothing writes it
// to the log, the screen, the save file or the command line output, so it has no formatter.
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class AccessToken {
public:
    /// Fewer random bits than this and a stored token is refused as damaged.
    static constexpr int MinBits = 128;
    /// The platform makes tokens of this many random bytes.
    static constexpr int Bytes = 32;

    AccessToken() = default;
    explicit AccessToken(std::string hex) : hex_(std::move(hex)) {}

    /// The secret itself, for the session file and a host that calls a server with it.
    [[nodiscard]] std::string_view Secret() const { return hex_; }
    [[nodiscard]] bool Empty() const { return hex_.empty(); }
    bool operator==(const AccessToken&) const = default;

    /// Whether a text can be a token: even-length lowercase or uppercase hex of MinBits or more.
    [[nodiscard]] static bool IsWellFormed(std::string_view hex);

private:
    std::string hex_;
};

}  // namespace engine
