/*
 * Picks a colour by mode, where time moves along gradients and lerp chooses between two sources.
 */
#include "engine/particles/MinMaxGradient.h"

#include "engine/animation/ColorLerp.h"
#include "engine/base/Exceptions.h"

namespace Engine {

Color MinMaxGradient::Evaluate(float time, float lerp) const {
    switch (mode) {
    case MinMaxGradientMode::Color: return colorMax;
    case MinMaxGradientMode::Gradient: return gradientMax.Evaluate(time);
    case MinMaxGradientMode::TwoColors: return LerpColor(colorMin, colorMax, lerp);
    case MinMaxGradientMode::TwoGradients: return LerpColor(gradientMin.Evaluate(time), gradientMax.Evaluate(time), lerp);
    // Uses lerp as the gradient position and ignores time, so an unchanged lerp keeps the same
    // colour.
    case MinMaxGradientMode::RandomColor: return gradientMax.Evaluate(lerp);
    }
    throw ArgumentOutOfRangeException("mode");
}

} // namespace Engine
