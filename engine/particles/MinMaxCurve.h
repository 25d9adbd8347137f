#pragma once
// The value source of particle settings: a constant, a curve over the particle's (or the
// system's) normalised time, a per-particle pick between two curves, or between two
// constants. `lerp` is the per-particle pick in 0..1, fixed for the particle's life.
// The multiplier scales the curve modes only.
#include "engine/animation/AnimationCurve.h"

namespace Engine {

enum class MinMaxCurveMode { Constant = 0, Curve = 1, TwoCurves = 2, TwoConstants = 3 };

struct MinMaxCurve {
    MinMaxCurveMode mode = MinMaxCurveMode::Constant;
    float curveMultiplier = 1;
    AnimationCurve curveMin;
    AnimationCurve curveMax;
    float constantMin = 0;
    float constantMax = 0;

    MinMaxCurve() = default;
    MinMaxCurve(float constant) : constantMax(constant) {}
    static MinMaxCurve Between(float min, float max);
    static MinMaxCurve Of(AnimationCurve curve, float multiplier = 1);

    // Throws ArgumentOutOfRangeException for a mode outside the four.
    float Evaluate(float time, float lerp = 1) const;
    // The constant, and the upper one of two constants.
    float Constant() const { return constantMax; }
    void SetConstant(float value) { constantMax = value; }
};

} // namespace Engine
