#pragma once
// The application's version text ("1.4.27") split at every "." into its numbers. Each
// reading takes only the part it needs: "1.x.3" fails only the minor release.
#include <cstdint>
#include <string>
#include <string_view>

namespace Kestro::Core::Helper {

class GameVersionUtilities {
public:
    GameVersionUtilities() = delete;

    // A missing part throws Engine::ArgumentOutOfRangeException; a part that is no decimal
    // integer Engine::FormatException (Engine::OverflowException beyond 32 bits).
    static std::int32_t GetMajorRelease() { return GetMajorRelease(ApplicationVersion()); }
    static std::int32_t GetMinorRelease() { return GetMinorRelease(ApplicationVersion()); }
    static std::int32_t GetCurrentBuildNumber() { return GetCurrentBuildNumber(ApplicationVersion()); }
    static std::string GetGameRelease() { return GetGameRelease(ApplicationVersion()); } // "1.4"

    static std::int32_t GetMajorRelease(std::string_view version);
    static std::int32_t GetMinorRelease(std::string_view version);
    static std::int32_t GetCurrentBuildNumber(std::string_view version);
    static std::string GetGameRelease(std::string_view version);

private:
    static std::string ApplicationVersion();
};

} // namespace Kestro::Core::Helper
