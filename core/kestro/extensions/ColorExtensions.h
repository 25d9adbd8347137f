#pragma once
// Colour copies with one channel replaced, upper-case hex texts and saturation changes.
#include "engine/render/Color.h"

#include <string>

namespace Kestro::Extensions {

class ColorExtensions {
public:
    ColorExtensions() = delete;
    static constexpr Engine::Color SetR(Engine::Color c, float val) { return {val, c.g, c.b, c.a}; }
    static constexpr Engine::Color SetG(Engine::Color c, float val) { return {c.r, val, c.b, c.a}; }
    static constexpr Engine::Color SetB(Engine::Color c, float val) { return {c.r, c.g, val, c.a}; }
    static constexpr Engine::Color SetA(Engine::Color c, float val) { return {c.r, c.g, c.b, val}; }

    // Red, green and blue times 255, rounded half to even and clamped to 0..255, as two
    // upper-case hex digits each, no "#" (0.5 gives 80); a NaN channel counts as 0.
    static std::string Hex(Engine::Color colour);
    static std::string HexRGBA(Engine::Color colour); // the same with alpha last
    // Towards (change 0) or away from the colour's perceived grey; the result is opaque.
    static Engine::Color ChangeSaturation(Engine::Color colour, float change);
};

} // namespace Kestro::Extensions
