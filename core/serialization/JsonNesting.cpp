/*
 * Scans the text once without recursion, tracking bracket depth and whether it is inside a string.
 */
#include "core/serialization/JsonNesting.h"

namespace Kestro::Skyrondel::Utility::Serialization {

bool NestsDeeperThan(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (inString) {
            // Skips the escaped character, so \" does not end the string.
            if (c == '\\') ++at;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With limit 2, "[[" passes and "[[[" stops here.
            if (++depth > limit) return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Never reached at depth 0, where the unsigned count would wrap.
            --depth;
        }
    }
    return false;
}

} // namespace Kestro::Skyrondel::Utility::Serialization
