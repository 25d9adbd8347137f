#pragma once
// The modification stamp of a translation version: its modification time, read as the
// device's local time, in whole seconds since 1970-01-01 00:00:00 UTC.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "modules/translation/TranslationRecords.h"

namespace Kestro::Modules::Translation {

class ModificationStamp {
public:
    ModificationStamp() = delete;

    // Below every stored stamp, so an unreadable date never starts a download.
    static constexpr std::int32_t Unreadable = INT32_MIN;

    // The stamp of the last active record of the version; `current` when none matches.
    static std::int32_t FromVersions(const std::vector<TranslationVersion>& versions, std::string_view version,
                                     std::int32_t current);
    // A server date-time, its short forms included, white space around it ignored; nothing
    // for any other text. Times past the 32-bit range are clamped to it.
    static std::optional<std::int32_t> Parse(std::string_view date);
};

} // namespace Kestro::Modules::Translation
