/*
 * Reads single parts out of a dotted version text. Part splits the text and picks one piece,
 * Number parses that piece, and the numeric readers differ only in the index they ask for.
 * GetGameRelease joins the first two pieces as text, so they are not checked for being numbers.
 */
#include "core/kestro/helper/GameVersionUtilities.h"

#include "core/utility/IntegerText.h"
#include "engine/base/Exceptions.h"
#include "platform/Device.h"

#include <vector>

namespace Kestro::Core::Helper {
namespace {

std::string_view Part(std::string_view version, std::size_t index) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t dot; (dot = version.find('.', start)) != std::string_view::npos; start = dot + 1)
        parts.push_back(version.substr(start, dot - start));
    // The rest after the last dot counts as a part, even when empty: "1.4." has three.
    parts.push_back(version.substr(start));
    if (index >= parts.size())
        throw Engine::ArgumentOutOfRangeException("The version '" + std::string(version) + "' has no part " +
                                                  std::to_string(index + 1) + ".", "index", std::to_string(index));
    // The view points into the caller's text, which must outlive it.
    return parts[index];
}

std::int32_t Number(std::string_view version, std::size_t index) {
    return Kestro::Skyrondel::Utility::ParseInt32(Part(version, index));
}

} // namespace

std::int32_t GameVersionUtilities::GetMajorRelease(std::string_view version) { return Number(version, 0); }
std::int32_t GameVersionUtilities::GetMinorRelease(std::string_view version) { return Number(version, 1); }
std::int32_t GameVersionUtilities::GetCurrentBuildNumber(std::string_view version) { return Number(version, 2); }
std::string GameVersionUtilities::GetGameRelease(std::string_view version) {
    return std::string(Part(version, 0)) + "." + std::string(Part(version, 1));
}

std::string GameVersionUtilities::ApplicationVersion() { return Platform::Device::ApplicationVersion(); }

} // namespace Kestro::Core::Helper
