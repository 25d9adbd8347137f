#include "core/kestro/extensions/ColorExtensions.h"

#include <cmath>
#include <cstdio>

namespace Kestro::Extensions {
namespace {

int ToByte(float channel) {
    if (std::isnan(channel)) return 0;
    const float scaled = std::nearbyint(channel * 255);
    return scaled < 0 ? 0 : scaled > 255 ? 255 : static_cast<int>(scaled);
}

} // namespace

std::string ColorExtensions::Hex(Engine::Color colour) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", ToByte(colour.r), ToByte(colour.g), ToByte(colour.b));
    return text;
}

std::string ColorExtensions::HexRGBA(Engine::Color colour) {
    char text[10];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", ToByte(colour.r), ToByte(colour.g), ToByte(colour.b), ToByte(colour.a));
    return text;
}

Engine::Color ColorExtensions::ChangeSaturation(Engine::Color colour, float change) {
    const float p = std::sqrt(0.299f * colour.r * colour.r + 0.587f * colour.g * colour.g + 0.114f * colour.b * colour.b);
    return {p + (colour.r - p) * change, p + (colour.g - p) * change, p + (colour.b - p) * change, 1};
}

} // namespace Kestro::Extensions
