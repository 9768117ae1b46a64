#pragma once
// The login platform's own error: an integer code and a message text, as the platform reports
// them. Other failures of a call (a file that cannot be written, no random source) are not
// platform errors and carry only a description (see AccountTask).
#include <string>

namespace engine {

struct AccountError {
    int code = 0;
    std::string message;

    // The codes this platform reports.
    static constexpr int Cancelled = 1;       ///< the user closed the login sheet
    static constexpr int NotLoggedIn = 2;     ///< no stored session: nobody is logged in
    static constexpr int NotInitialized = 3;  ///< a call before AccountPlatform::Init
    static constexpr int Busy = 4;            ///< a login sheet is already open
    static constexpr int Interrupted = 5;     ///< the sheet went away (scene change, app end) unanswered
    static constexpr int NoScreen = 6;        ///< no running engine to show the sheet in
};

}  // namespace engine
