#pragma once
// Formats a text template that came from outside (a downloaded translation) with positional
// placeholders ("{0}"). A template that does not fit its arguments (a stray brace, a
// placeholder beyond them) is shown as it is, with a warning, instead of failing the caller.
#include <fmt/format.h>

#include <string>

namespace Kestro::Skyrondel::UI {

void WarnUnformattable(const std::string& text, const char* reason);

template <class... Args>
std::string FormatDownloaded(const std::string& text, const Args&... args) {
    try {
        return fmt::format(fmt::runtime(text), args...);
    } catch (const fmt::format_error& error) {
        WarnUnformattable(text, error.what());
        return text;
    }
}

} // namespace Kestro::Skyrondel::UI
