/*
 * Classifies code points as white space and trims UTF-8 text in one forward pass that remembers
 * where the first and last other code points lie.
 */
#include "engine/base/WhiteSpace.h"

#include <utf8.h>

#include <algorithm>

namespace Engine {

bool IsWhiteSpace(std::uint32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

std::string_view TrimWhiteSpace(std::string_view text) {
    // The bounds start crossed, so text of white space alone leaves them so and gives an empty
    // view; " x " ends with 1 and 2.
    std::size_t begin = text.size();
    std::size_t end = 0;
    for (auto it = text.begin(); it != text.end();) {
        const auto start = it;
        bool white = false;
        try {
            white = IsWhiteSpace(utf8::next(it, text.end()));
        } catch (const utf8::exception&) {
            it = start + 1;
        }
        if (!white) {
            begin = std::min<std::size_t>(begin, start - text.begin());
            end = it - text.begin();
        }
    }
    return begin < end ? text.substr(begin, end - begin) : std::string_view();
}

} // namespace Engine
