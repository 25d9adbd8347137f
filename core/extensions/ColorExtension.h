#pragma once
// Colours as "#rrggbb" texts for rich-text colour tags.
#include "engine/render/Color.h"
#include "engine/render/Color32.h"

#include <string>

namespace Kestro::Skyrondel::Extensions {

class ColorExtension {
public:
    ColorExtension() = delete;
    // Each channel clamped to 0..1 and scaled to 0..255, the fraction dropped (0.5 gives
    // 7f); a NaN channel counts as 0.
    static std::string GetHexCode(Engine::Color colour, bool includeAlpha);
    // "#" and two lower-case hex digits per channel, alpha last when asked for.
    static std::string GetHexCode(Engine::Color32 colour, bool includeAlpha);
};

} // namespace Kestro::Skyrondel::Extensions
