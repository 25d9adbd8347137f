/*
 * Turns the server's version list into a single comparable 32-bit number. FromVersions picks the
 * matching active records and hands each one's date to Parse, which trims, reads and clamps it.
 */
#include "modules/translation/ModificationStamp.h"

#include <algorithm>
#include <limits>

#include "engine/base/WhiteSpace.h"
#include "modules/text/ServerDateTime.h"

namespace Kestro::Modules::Translation {

std::int32_t ModificationStamp::FromVersions(const std::vector<TranslationVersion>& versions,
                                             std::string_view version, std::int32_t current) {
    // There is no early exit: a later match overwrites an earlier one, even with Unreadable when
    // its date does not parse.
    for (const auto& record : versions)
        if (record.version == version && record.active)
            current = Parse(record.last_translation_modification.date).value_or(Unreadable);
    return current;
}

std::optional<std::int32_t> ModificationStamp::Parse(std::string_view date) {
    using Text::ServerDateTime;
    auto seconds = ServerDateTime::Parse(Engine::TrimWhiteSpace(date), ServerDateTime::ShortForms::Accepted);
    if (!seconds) return std::nullopt;
    // Clamping comes before the narrowing cast, so 2147483648 becomes 2147483647 and does not wrap
    // to a negative stamp.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(*seconds, std::numeric_limits<std::int32_t>::min(),
                                                                std::numeric_limits<std::int32_t>::max()));
}

} // namespace Kestro::Modules::Translation
