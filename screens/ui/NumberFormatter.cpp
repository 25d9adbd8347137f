/*
 * Shortens numbers by cutting text, not by dividing, so the digits that stay are exact.
 */
#include "screens/ui/NumberFormatter.h"

#include "engine/base/Exceptions.h"

namespace Kestro::Skyrondel {

std::string NumberFormatter::FormatNumber(std::int32_t value, std::int32_t ignoreDigits) {
    if (ignoreDigits <= 0) throw Engine::ArgumentException("value of ignoreDigits was too small", "ignoreDigits");
    const std::string text = std::to_string(value);
    const auto length = static_cast<std::int32_t>(text.size());
    if (length - ignoreDigits < 1) return text;
    // An int32 has at most 11 characters, so even ignoreDigits 1 gives 10 / 3 = 3 groups, inside
    // the suffix table.
    const std::int32_t groups = (length - ignoreDigits) / 3;
    return text.substr(0, static_cast<std::size_t>(length - 3 * groups)) + suffixes[static_cast<std::size_t>(groups)];
}

} // namespace Kestro::Skyrondel
