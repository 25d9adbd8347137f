#pragma once
// The colour source of particle settings: one colour, a gradient over normalised time, a
// per-particle pick between two colours or two gradients, or a random colour taken from
// one gradient at the pick.
#include "engine/animation/Gradient.h"

namespace Engine {

enum class MinMaxGradientMode { Color = 0, Gradient = 1, TwoColors = 2, TwoGradients = 3, RandomColor = 4 };

struct MinMaxGradient {
    MinMaxGradientMode mode = MinMaxGradientMode::Color;
    Engine::Color colorMin = Engine::Color::White();
    Engine::Color colorMax = Engine::Color::White();
    Engine::Gradient gradientMin;
    Engine::Gradient gradientMax;

    MinMaxGradient() = default;
    MinMaxGradient(Engine::Color color) : colorMax(color) {}
    MinMaxGradient(Engine::Gradient gradient) : mode(MinMaxGradientMode::Gradient), gradientMax(std::move(gradient)) {}

    // Throws ArgumentOutOfRangeException for a mode outside the five.
    Engine::Color Evaluate(float time, float lerp = 1) const;
    // The single colour (the upper one of two); writing it keeps the mode.
    Engine::Color Color() const { return colorMax; }
    void SetColor(Engine::Color value) { colorMax = value; }
};

} // namespace Engine
