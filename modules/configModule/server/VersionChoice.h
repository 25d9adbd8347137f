#pragma once
// Which configuration version the game takes from the server's list: the highest one that
// is not newer than the game's own version allows.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "modules/configModule/VersionMeta.h"

namespace Kestro::Modules::ConfigModule::Server {

class VersionChoice {
public:
    // The sum of each "."-part times 1000 to the power of its place from the right; the
    // place values are single-precision, as stored weights were always computed.
    // Throws Engine::FormatException for a part that is not an integer and
    // Engine::OverflowException for a weight beyond 64 bits.
    static std::int64_t GetVersionWeight(std::string_view version);
    // The highest weight a version may have: the game's version padded to three parts,
    // weighed, plus 999 ("1.0" and "1.0.0" both allow every 1.0.x).
    static std::int64_t GetNextWeight(std::string_view gameConfigVersion);
    // The eligible version of the greatest weight, the earlier one on ties; inactive ones
    // only in develop mode; none when none fits. Throws as GetVersionWeight.
    static std::optional<VersionMeta> GetLatestVersion(const std::vector<VersionMeta>& metas,
        std::string_view gameConfigVersion, bool developMode);
    // The last "."-part as a 32-bit integer; Engine::FormatException otherwise.
    static std::int32_t GetMinor(std::string_view version);
};

} // namespace Kestro::Modules::ConfigModule::Server
