#pragma once
// A colour ramp over 0..1: colour keys and alpha keys, each sorted by time, evaluated
// separately. Blend mode mixes the two neighbouring keys linearly; fixed mode takes the
// first key at or after the time. Outside the keys the end keys hold. Without colour keys
// the colour is white, without alpha keys the alpha is 1.
#include "engine/render/Color.h"

#include <span>
#include <vector>

namespace Engine {

struct GradientColorKey {
    Engine::Color color;
    float time = 0;

    constexpr GradientColorKey() = default;
    constexpr GradientColorKey(Engine::Color c, float t) : color(c), time(t) {}
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;

    constexpr GradientAlphaKey() = default;
    constexpr GradientAlphaKey(float a, float t) : alpha(a), time(t) {}
};

enum class GradientMode { Blend = 0, Fixed = 1 };

class Gradient {
public:
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
        SetKeys(std::move(colors), std::move(alphas));
    }
    // A ramp from `from` at 0 to `to` at 1.
    static Gradient Between(Engine::Color from, Engine::Color to);
    // The colours evenly spaced from 0 to 1, all opaque.
    static Gradient Through(std::span<const Engine::Color> colors);

    Engine::Color Evaluate(float time) const;

    void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
    const std::vector<GradientColorKey>& ColorKeys() const { return colorKeys; }
    void SetColorKeys(std::vector<GradientColorKey> value);
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphaKeys; }
    void SetAlphaKeys(std::vector<GradientAlphaKey> value);

    // The colour (alpha included) of the first or last keys; with fewer than two keys of a
    // kind the gradient first becomes a ramp between its present end colours.
    void SetStartColor(Engine::Color value);
    void SetEndColor(Engine::Color value);

    GradientMode mode = GradientMode::Blend;

private:
    void EnsureEnds();

    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
};

} // namespace Engine
