#pragma once
// Hands a web or store address to the desktop's opener (xdg-open). Only "https://" and
// "market://" addresses of printable characters are handed on, as one argument with no
// shell in between, so an address can never become part of a command.
#include <functional>
#include <string>

namespace Platform {

class UrlOpener {
public:
    using Opener = std::function<bool(const std::string& url)>;

    static bool IsOpenable(const std::string& url);
    // False, and logged, for an address IsOpenable refuses or an opener that cannot start.
    static bool Open(const std::string& url);

    // Replaces the desktop opener (tests, headless runs); an empty one restores it.
    static void SetOpener(Opener opener);
};

} // namespace Platform
