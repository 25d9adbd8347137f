/*
 * Each update maps Phase() to a position along the colour list and sets the blended colour on the
 * target.
 */
#include "framework/animations/ColorFadeAnimation.h"

#include "engine/base/Exceptions.h"

#include <algorithm>
#include <cmath>

namespace Kestro::Skyrondel::Utility::Animations {

Engine::Color ColorFadeAnimation::ColorAt(float phase) const {
    if (colors.empty()) throw Engine::IndexOutOfRangeException();
    const int n = static_cast<int>(colors.size());
    // The negated test also sends a NaN phase to the last colour, so it never reaches the integer
    // conversion.
    if (!(phase * n < n)) return colors.back();
    if (n == 1) return colors.front();
    // With three colours, phase 0.75 gives x = 1.5: halfway from colour 1 to colour 2, counted
    // from 0.
    float x = phase * (n - 1);
    int i = static_cast<int>(std::trunc(std::clamp(x, 0.0f, static_cast<float>(n - 1))));
    float f = std::clamp(std::fmod(x, 1.0f), 0.0f, 1.0f);
    // Past the last pair (only for a phase just below 1) the blend stays on the last colour.
    const Engine::Color& from = colors[static_cast<std::size_t>(i)];
    const Engine::Color& to = colors[static_cast<std::size_t>(std::min(i + 1, n - 1))];
    return {from.r + (to.r - from.r) * f, from.g + (to.g - from.g) * f, from.b + (to.b - from.b) * f,
            from.a + (to.a - from.a) * f};
}

void ColorFadeAnimation::Update() { TargetOrThrow().SetColor(ColorAt(Phase())); }

} // namespace Kestro::Skyrondel::Utility::Animations
