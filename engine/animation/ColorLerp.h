#pragma once
// The linear blend of two colours, channel by channel, alpha included; t is not clamped.
#include "engine/render/Color.h"

namespace Engine {

constexpr Color LerpColor(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace Engine
