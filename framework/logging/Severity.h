#pragma once
#include <cstdint>

namespace Kestro::Skyrondel::Utility::Logging {

// Ordered: a message passes only when its severity is strictly above its region's threshold.
enum class Severity : std::int32_t {
    Frame = 0,
    Verbose = 1,
    Debug = 2,
    Warning = 3,
    Error = 4,
    Exception = 5,
};

inline constexpr int SeverityCount = 6;

} // namespace Kestro::Skyrondel::Utility::Logging
