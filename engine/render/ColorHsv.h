#pragma once
// Hue, saturation and value of a colour, each 0..1, by the standard hexcone conversion.
// Grey has hue 0 and saturation 0; black has value 0.
#include "engine/render/Color.h"

namespace Engine {

struct Hsv {
    float h = 0;
    float s = 0;
    float v = 0;
};

// The alpha channel is ignored.
Hsv RgbToHsv(const Color& color);
// Alpha 1. A hue outside 0..1 wraps round (1 is red again); s and v are clamped to 0..1.
Color HsvToRgb(const Hsv& hsv);

} // namespace Engine
