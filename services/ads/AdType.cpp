/*
 * Registers the two video kinds with the reflection system and reads their names back from that
 * same registration, so an undeclared value such as 7 comes out as "7".
 */
#include "services/ads/AdType.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

using Kestro::Skyrondel::Ads::AdType;

ENGINE_REFLECT(AdType, "Kestro.Skyrondel.Ads.AdType", Engine::ModuleNames::Game) {
    type.Value("Video", AdType::Video).Value("VideoSkipable", AdType::VideoSkipable);
}

namespace Kestro::Skyrondel::Ads {

std::string AdTypeName(AdType type) {
    const auto name = Engine::TypeOf<AdType>()->EnumName(static_cast<std::int64_t>(type));
    return name ? *name : std::to_string(static_cast<std::int32_t>(type));
}

} // namespace Kestro::Skyrondel::Ads
