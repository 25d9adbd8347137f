/*
 * Walks marked-up text once from left to right, keeping the open styles on stacks and stamping the
 * top of each into every item it emits. Parse tries a tag at each '<' when rich text is on;
 * ApplyTag changes the stacks, adds a break or sprite item, or refuses, and then NextCodepoint
 * decodes the '<' as an ordinary character. The items form a flat list in which each carries its
 * whole style, so laying them out needs no knowledge of tags. The stacks outlive a call, so each
 * call has to clear them first.
 */
#include "engine/render/RichText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

namespace Engine::RichText {
namespace {

constexpr float MaxSize = 1000;     // canvas units
constexpr float MaxSizeShare = 1000; // percent

struct NamedColor {
    std::string_view name;
    Color color;
};
constexpr std::array<NamedColor, 10> NamedColors{{{"black", {0, 0, 0, 1}},
                                                 {"white", {1, 1, 1, 1}},
                                                 {"red", {1, 0, 0, 1}},
                                                 {"green", {0, 1, 0, 1}},
                                                 {"blue", {0, 0, 1, 1}},
                                                 {"yellow", {1, 0.92f, 0.016f, 1}},
                                                 {"orange", {1, 0.5f, 0, 1}},
                                                 {"purple", {0.63f, 0.13f, 0.94f, 1}},
                                                 {"grey", {0.5f, 0.5f, 0.5f, 1}},
                                                 {"cyan", {0, 1, 1, 1}}}};

// The whole text has to be a number: "12x" stops from_chars at the 'x', short of the end, and
// gives nothing. from_chars ignores the locale, so the decimal separator is a point, and it
// refuses a leading '+' or space.
std::optional<float> ParseNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Color> ParseColor(std::string_view value) {
    // At least two characters, or a lone quote would count as both the opening and the closing
    // one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value.front() == '#') {
        value.remove_prefix(1);
        if (value.size() != 6 && value.size() != 8) return std::nullopt;
        // Alpha stays 1 unless a fourth pair of digits replaces it: "#FF8000" gives 255/255 = 1,
        // 128/255 = about 0.502, 0 and alpha 1.
        std::array<float, 4> channels{1, 1, 1, 1};
        for (std::size_t i = 0; i < value.size() / 2; ++i) {
            const int high = HexDigit(value[2 * i]), low = HexDigit(value[2 * i + 1]);
            if (high < 0 || low < 0) return std::nullopt;
            channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
        }
        return Color{channels[0], channels[1], channels[2], channels[3]};
    }
    // The match is exact, case included, so "Red" is refused and its tag shows as text.
    for (const auto& named : NamedColors)
        if (named.name == value) return named.color;
    return std::nullopt;
}

// The styles open at the current point. Only the top of a stack counts: size=50% inside size=50%
// gives a share of 0.5, not 0.25, and closing the inner one brings the outer back.
struct Styles {
    std::vector<Color> colors;
    std::vector<std::pair<float, float>> sizes; // absolute, share
    // A depth is enough here, as a bold tag has no value to restore.
    int bold = 0;
    std::vector<std::pair<float, float>> voffsets; // em, units

    void Clear() {
        colors.clear();
        sizes.clear();
        bold = 0;
        voffsets.clear();
    }

    RichItem Current() const {
        RichItem item;
        if (!colors.empty()) {
            item.hasColor = true;
            item.color = colors.back();
        }
        if (!sizes.empty()) std::tie(item.size, item.sizeShare) = sizes.back();
        item.bold = bold > 0;
        if (!voffsets.empty()) std::tie(item.voffsetEm, item.voffsetUnits) = voffsets.back();
        return item;
    }
};

template <class T>
void PopIfAny(std::vector<T>& stack) {
    // A closing tag may come with nothing open, and pop_back on an empty vector is undefined.
    if (!stack.empty()) stack.pop_back();
}

// Applies the tag between '<' and '>' (exclusive); false when it is not a known tag.
bool ApplyTag(std::string_view tag, Styles& styles, std::vector<RichItem>& items) {
    // Each refusal below comes before any change to styles or items. Parse relies on this, because
    // it goes on to emit a refused tag as text.
    if (tag == "b") {
        ++styles.bold;
        return true;
    }
    if (tag == "/b") {
        // Held at 0, so that a stray closing tag does not cancel the next opening one.
        styles.bold = std::max(0, styles.bold - 1);
        return true;
    }
    if (tag == "br") {
        RichItem item = styles.Current();
        item.kind = RichItem::Kind::LineBreak;
        item.character = U'\n';
        items.push_back(item);
        return true;
    }
    if (tag == "/color" || tag == "/size" || tag == "/voffset") {
        if (tag == "/color") PopIfAny(styles.colors);
        else if (tag == "/size") PopIfAny(styles.sizes);
        else PopIfAny(styles.voffsets);
        return true;
    }
    const auto equals = tag.find('=');
    if (equals == std::string_view::npos) return false;
    // Spaces are dropped only on the two sides of '=', so "color = red" works while a space after
    // the value stays in it.
    std::string_view name = tag.substr(0, equals), value = tag.substr(equals + 1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    if (name == "color") {
        auto color = ParseColor(value);
        if (!color) return false;
        styles.colors.push_back(*color);
        return true;
    }
    if (name == "size") {
        const bool share = !value.empty() && value.back() == '%';
        auto number = ParseNumber(share ? value.substr(0, value.size() - 1) : value);
        // A size beyond any screen would only open a giant font: taken as text instead.
        if (!number || *number < 0 || *number > (share ? MaxSizeShare : MaxSize)) return false;
        // "150%" is stored as (0, 1.5) and "30" as (30, 1); the 0 tells the reader of the item to
        // use the share.
        styles.sizes.emplace_back(share ? 0.0f : *number, share ? *number / 100 : 1.0f);
        return true;
    }
    if (name == "voffset") {
        const bool em = value.size() > 2 && value.substr(value.size() - 2) == "em";
        const bool px = value.size() > 2 && value.substr(value.size() - 2) == "px";
        auto number = ParseNumber(em || px ? value.substr(0, value.size() - 2) : value);
        if (!number) return false;
        // One of the pair is always 0: "0.5em" gives (0.5, 0), while "4" and "4px" both give (0,
        // 4). Negative numbers pass and lower the text.
        styles.voffsets.emplace_back(em ? *number : 0.0f, em ? 0.0f : *number);
        return true;
    }
    if (name == "sprite" || name == "sprite index") {
        auto number = ParseNumber(value);
        if (!number || *number < 0 || *number != static_cast<float>(static_cast<int>(*number))) return false;
        RichItem item = styles.Current();
        item.kind = RichItem::Kind::Sprite;
        item.spriteIndex = static_cast<int>(*number);
        items.push_back(item);
        return true;
    }
    return false;
}

} // namespace

char32_t NextCodepoint(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // The caller must keep `at` below the text's size; it is not checked before this read.
    const unsigned char first = byte(at);
    int length = first < 0x80 ? 1 : (first >> 5) == 0x6 ? 2 : (first >> 4) == 0xE ? 3 : (first >> 3) == 0x1E ? 4 : 0;
    // Length 0 is a byte that cannot start a sequence; the other case is a sequence cut off by the
    // end of the text.
    if (length == 0 || at + static_cast<std::size_t>(length) > text.size()) {
        ++at;
        return U'\uFFFD';
    }
    // The mask keeps the first byte's payload bits. For E2 82 AC the length is 3 and the mask
    // 0x0F, so the code goes 0x2, 0x82, 0x20AC.
    char32_t code = length == 1 ? first : first & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(at + static_cast<std::size_t>(i));
        if ((next & 0xC0) != 0x80) {
            // Moves on by one byte only, so the byte that broke the sequence is decoded afresh and
            // may begin a character itself.
            ++at;
            return U'\uFFFD';
        }
        code = (code << 6) | (next & 0x3F);
    }
    at += static_cast<std::size_t>(length);
    return code;
}

void Parse(std::string_view markup, bool richText, std::vector<RichItem>& items) {
    items.clear();
    // Kept between calls, so that laying out a changing text each frame allocates nothing.
    thread_local Styles styles;
    // Tags left open by the previous text would otherwise style this one.
    styles.Clear();
    std::size_t at = 0;
    while (at < markup.size()) {
        if (richText && markup[at] == '<') {
            const auto close = markup.find('>', at + 1);
            const auto nextOpen = markup.find('<', at + 1);
            // Another '<' before the '>' means this one opens no tag: in "a < b <b>" the first
            // stays text and the second is tried on its own.
            if (close != std::string_view::npos && (nextOpen == std::string_view::npos || close < nextOpen) &&
                ApplyTag(markup.substr(at + 1, close - at - 1), styles, items)) {
                at = close + 1;
                continue;
            }
        }
        RichItem item = styles.Current();
        item.character = NextCodepoint(markup, at);
        if (item.character == U'\n') item.kind = RichItem::Kind::LineBreak;
        // Dropped after decoding, which has already moved `at` past it, so "\r\n" makes a single
        // line break.
        if (item.character == U'\r') continue;
        items.push_back(item);
    }
}

} // namespace Engine::RichText
