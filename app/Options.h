#pragma once
#include <optional>
#include <string>
#include <vector>

namespace App {

struct Options {
    bool headless = false;
    std::optional<long> frames;          // stop after this many frames
    std::optional<std::string> dataDir;  // per-user data directory
    std::optional<std::string> settings; // settings file overriding the built-in one
    std::optional<std::string> screenshot; // PNG of the last frame, written when the run ends
    bool help = false;
};

struct ParseResult {
    Options options;
    std::string error; // empty when the arguments were understood
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText(const std::string& program);

} // namespace App
