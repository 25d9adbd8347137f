#include "app/Options.h"

#include <charconv>

namespace App {

std::string UsageText(const std::string& program) {
    return "usage: " + program +
           " [--headless] [--frames N] [--data-dir DIR] [--settings FILE] [--screenshot FILE] [--help]";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](const char* name) -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                result.error = std::string(name) + " needs a value";
                return std::nullopt;
            }
            return args[++i];
        };
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--frames") {
            auto v = value("--frames");
            if (!v) return result;
            long n = 0;
            auto [ptr, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
            if (ec != std::errc() || ptr != v->data() + v->size() || n < 0) {
                result.error = "--frames needs a whole number of frames, not '" + *v + "'";
                return result;
            }
            o.frames = n;
        } else if (arg == "--data-dir") {
            auto v = value("--data-dir");
            if (!v) return result;
            if (v->empty()) { result.error = "--data-dir needs a directory"; return result; }
            o.dataDir = *v;
        } else if (arg == "--settings") {
            auto v = value("--settings");
            if (!v) return result;
            if (v->empty()) { result.error = "--settings needs a file"; return result; }
            o.settings = *v;
        } else if (arg == "--screenshot") {
            auto v = value("--screenshot");
            if (!v) return result;
            if (v->empty()) { result.error = "--screenshot needs a file"; return result; }
            o.screenshot = *v;
        } else {
            result.error = "unknown option '" + arg + "'";
            return result;
        }
    }
    return result;
}

} // namespace App
