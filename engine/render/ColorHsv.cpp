/*
 * Converts colours between RGB and HSV by splitting the hue circle into six sectors. For example,
 * (0, 0.5, 1) has sector 4 - 0.5 = 3.5 and hue 0.583; going back, case 3 with f = 0.5 restores it.
 */
#include "engine/render/ColorHsv.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Hsv RgbToHsv(const Color& color) {
    const float max = std::max({color.r, color.g, color.b});
    const float min = std::min({color.r, color.g, color.b});
    const float range = max - min;
    Hsv hsv;
    hsv.v = max;
    hsv.s = max > 0 ? range / max : 0;
    // Grey has no hue, and going on would divide by zero.
    if (range <= 0) return hsv;
    float sector = 0;
    if (max == color.r)
        sector = (color.g - color.b) / range;
    else if (max == color.g)
        sector = 2 + (color.b - color.r) / range;
    else
        sector = 4 + (color.r - color.g) / range;
    hsv.h = sector / 6;
    // Hues between magenta and red come out negative: (1, 0, 0.5) gives -0.083, which wraps to
    // 0.917.
    if (hsv.h < 0) hsv.h += 1;
    return hsv;
}

Color HsvToRgb(const Hsv& hsv) {
    const float s = std::clamp(hsv.s, 0.0f, 1.0f);
    const float v = std::clamp(hsv.v, 0.0f, 1.0f);
    float h = hsv.h - std::floor(hsv.h);
    // An infinite or NaN hue would make the cast to int undefined.
    if (!std::isfinite(h)) h = 0;
    const float scaled = h * 6;
    // A tiny negative hue can round up to exactly 1, and the remainder turns sector 6 into 0.
    const int sector = static_cast<int>(scaled) % 6;
    const float f = scaled - std::floor(scaled);
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
    case 0: return {v, t, p, 1};
    case 1: return {q, v, p, 1};
    case 2: return {p, v, t, 1};
    case 3: return {p, q, v, 1};
    case 4: return {t, p, v, 1};
    default: return {v, p, q, 1};
    }
}

} // namespace Engine
