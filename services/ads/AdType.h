#pragma once
// The kinds of rewarded video the game asks for.
#include <cstdint>
#include <string>

namespace Kestro::Skyrondel::Ads {

enum class AdType : std::int32_t { Video = 0, VideoSkipable = 1 };

// "Video", "VideoSkipable"; the number for an undeclared value.
std::string AdTypeName(AdType type);

} // namespace Kestro::Skyrondel::Ads
