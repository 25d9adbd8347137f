#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace App {

struct Options {
    bool headless = false;
    bool unpaced = false;                  // headless frames run back to back
    std::optional<long> frames;            // stop after this many frames
    std::optional<std::string> dataDir;    // per-user data directory
    std::optional<std::string> settings;   // settings file overriding the built-in one
    std::optional<std::string> screenshot; // PNG of the last frame, written when the run ends
    std::optional<std::uint32_t> seed;     // of the engine's random source; else the clock's
    std::optional<std::string> input;      // pointer events to replay
    std::optional<std::string> notificationData; // the launch data of the notification that "opened" the game
    bool help = false;
};

struct ParseResult {
    Options options;
    std::string error; // empty when the arguments were understood
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText(const std::string& program);
// The usage line and one line per option.
std::string HelpText(const std::string& program);

} // namespace App
