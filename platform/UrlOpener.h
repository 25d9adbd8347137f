#pragma once
// Hands a web or store address to the desktop's opener (xdg-open). Only "https://" and
// "market://" addresses of printable characters are handed on, as one argument with no
// shell in between, so an address can never become part of a command. The opener's exit
// status tells whether a program took the address; it is awaited aside, never in the frame.
#include <functional>
#include <future>
#include <string>

namespace Platform {

class UrlOpener {
public:
    // True when the address was handled.
    using Opener = std::function<bool(const std::string& url)>;

    static bool IsOpenable(const std::string& url);
    // Becomes true once xdg-open ends with status 0. False, and logged, for an address
    // IsOpenable refuses, an opener that cannot start or one that ends otherwise (no
    // program handles the address).
    static std::shared_future<bool> Open(const std::string& url);

    // Replaces the desktop opener (tests, headless runs); an empty one restores it.
    static void SetOpener(Opener opener);
};

} // namespace Platform
