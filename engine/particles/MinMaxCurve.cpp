/*
 * Builds curve settings and turns them into a number, with the mode deciding which fields are
 * read. Single-value modes use the max fields, so those are the ones to fill.
 */
#include "engine/particles/MinMaxCurve.h"

#include "engine/base/Exceptions.h"

namespace Engine {

// The order is not checked; with min above max the pick just runs downwards.
MinMaxCurve MinMaxCurve::Between(float min, float max) {
    MinMaxCurve curve;
    curve.mode = MinMaxCurveMode::TwoConstants;
    curve.constantMin = min;
    curve.constantMax = max;
    return curve;
}

MinMaxCurve MinMaxCurve::Of(AnimationCurve curve, float multiplier) {
    MinMaxCurve result;
    result.mode = MinMaxCurveMode::Curve;
    result.curveMax = std::move(curve);
    result.curveMultiplier = multiplier;
    return result;
}

float MinMaxCurve::Evaluate(float time, float lerp) const {
    switch (mode) {
    case MinMaxCurveMode::Constant: return constantMax;
    case MinMaxCurveMode::Curve: return curveMax.Evaluate(time) * curveMultiplier;
    case MinMaxCurveMode::TwoCurves: {
        float low = curveMin.Evaluate(time);
        // Blends first, then scales: curves at 1 and 3, lerp 0.5 and multiplier 10 give 20.
        return (low + (curveMax.Evaluate(time) - low) * lerp) * curveMultiplier;
    }
    case MinMaxCurveMode::TwoConstants: return constantMin + (constantMax - constantMin) * lerp;
    }
    throw ArgumentOutOfRangeException("mode");
}

} // namespace Engine
