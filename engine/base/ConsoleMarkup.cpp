/*
 * Turns the rich-text tags of a log line into ANSI escapes, or drops them. ConsoleText scans from
 * left to right and asks Tag at each '<'; a recognised tag is skipped whole, and other text is
 * copied character by character. Tags are not paired, so a stray closing tag is consumed too.
 */
#include "engine/base/ConsoleMarkup.h"

#include <cctype>
#include <optional>

namespace Engine {

namespace {

constexpr std::string_view Reset = "\x1b[0m";

bool IsHexColor(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') return false;
    for (char c : text.substr(1))
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// The tag at the start of the text: its length and what a terminal shows for it.
std::optional<std::pair<std::size_t, std::string>> Tag(std::string_view text) {
    static constexpr std::pair<std::string_view, std::string_view> styles[] = {
        {"<b>", "\x1b[1m"}, {"</b>", "\x1b[22m"}, {"<i>", "\x1b[3m"}, {"</i>", "\x1b[23m"}, {"</color>", "\x1b[39m"}};
    for (const auto& [tag, ansi] : styles)
        if (text.starts_with(tag)) return std::pair{tag.size(), std::string(ansi)};
    constexpr std::string_view colorTag = "<color=";
    if (!text.starts_with(colorTag)) return std::nullopt;
    const std::size_t end = text.find('>');
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view color = text.substr(colorTag.size(), end - colorTag.size());
    // Checked before the conversion below, since std::stoi throws on text that is not a number.
    if (!IsHexColor(color)) return std::nullopt;
    const auto channel = [&](std::size_t at) { return std::to_string(std::stoi(std::string(color.substr(at, 2)), nullptr, 16)); };
    // "<color=#ff8000>" gives length 15 and the channels 255, 128 and 0.
    return std::pair{end + 1, "\x1b[38;2;" + channel(1) + ";" + channel(3) + ";" + channel(5) + "m"};
}

} // namespace

std::string ConsoleText(std::string_view message, bool terminal) {
    std::string shown;
    shown.reserve(message.size());
    bool styled = false;
    for (std::size_t at = 0; at < message.size();) {
        if (message[at] == '<') {
            if (auto tag = Tag(message.substr(at))) {
                if (terminal) shown += tag->second;
                styled = true;
                at += tag->first;
                continue;
            }
        }
        shown += message[at++];
    }
    // A style the message left open would otherwise run on into later terminal output.
    if (styled && terminal) shown += Reset;
    return shown;
}

} // namespace Engine
