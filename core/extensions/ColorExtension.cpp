/*
 * Float colours are turned into byte colours first, so both overloads share one formatter.
 */
#include "core/extensions/ColorExtension.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace Kestro::Skyrondel::Extensions {
namespace {

std::uint8_t ToByte(float channel) {
    // Comparisons with NaN are false, so the clamp would let it through to an integer cast that is
    // undefined for it.
    if (std::isnan(channel)) return 0;
    const float clamped = channel < 0 ? 0 : channel > 1 ? 1 : channel;
    return static_cast<std::uint8_t>(clamped * 255);
}

} // namespace

std::string ColorExtension::GetHexCode(Engine::Color colour, bool includeAlpha) {
    return GetHexCode(Engine::Color32{ToByte(colour.r), ToByte(colour.g), ToByte(colour.b), ToByte(colour.a)}, includeAlpha);
}

std::string ColorExtension::GetHexCode(Engine::Color32 colour, bool includeAlpha) {
    // Fits the longest form exactly: "#", eight digits and the terminating null.
    char text[10];
    if (includeAlpha) std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", colour.r, colour.g, colour.b, colour.a);
    else std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.r, colour.g, colour.b);
    return text;
}

} // namespace Kestro::Skyrondel::Extensions
