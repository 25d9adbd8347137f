#pragma once
// How lines and trails look along their length (0 at the start, 1 at the end): a width
// curve times a multiplier, a colour gradient, and the roundness of corners and ends.
// Start and end widths and colours are shorthands that rewrite the curve's and the
// gradient's end keys.
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Gradient.h"
#include "engine/render/LineMesh.h"

namespace Engine {

struct LineStyle {
    AnimationCurve widthCurve = AnimationCurve::Constant(0, 1, 1);
    float widthMultiplier = 1;
    Gradient colorGradient;
    int numCornerVertices = 0;
    int numCapVertices = 0;

    float WidthAt(float u) const { return widthCurve.Evaluate(u) * widthMultiplier; }
    Color ColorAt(float u) const { return colorGradient.Evaluate(u); }

    float StartWidth() const { return WidthAt(0); }
    float EndWidth() const { return WidthAt(1); }
    void SetStartWidth(float value) { SetWidths(value, EndWidth()); }
    void SetEndWidth(float value) { SetWidths(StartWidth(), value); }
    Color StartColor() const { return ColorAt(0); }
    Color EndColor() const { return ColorAt(1); }
    void SetStartColor(Color value) { colorGradient.SetStartColor(value); }
    void SetEndColor(Color value) { colorGradient.SetEndColor(value); }

    LineShape Shape(bool loop) const { return {loop, numCornerVertices, numCapVertices}; }

private:
    void SetWidths(float start, float end) {
        const float scale = widthMultiplier != 0 ? widthMultiplier : 1;
        if (widthMultiplier == 0) widthMultiplier = 1;
        widthCurve = AnimationCurve::Linear(0, start / scale, 1, end / scale);
    }
};

} // namespace Engine
