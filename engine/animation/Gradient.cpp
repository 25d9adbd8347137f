/*
 * Evaluates a colour ramp from two independent key lists, one for colour and one for alpha. The
 * setters sort each list by time, and Around relies on that order to find the keys next to a time.
 * Evaluate calls it once per list and joins the results. Changing an end colour first goes through
 * EnsureEnds, so that there are two separate ends to change.
 */
#include "engine/animation/Gradient.h"

#include "engine/animation/ColorLerp.h"

#include <algorithm>

namespace Engine {
namespace {

template <class Key>
void SortByTime(std::vector<Key>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// The pair of keys around the time and the fraction between them (0 picks the first).
template <class Key>
std::pair<const Key*, const Key*> Around(const std::vector<Key>& keys, float time, GradientMode mode, float& fraction) {
    // The list must not be empty. The returned pointers point into it and last only until it
    // changes.
    fraction = 0;
    if (!(time > keys.front().time)) return {&keys.front(), &keys.front()}; // also a time that is not a number
    if (time >= keys.back().time) return {&keys.back(), &keys.back()};
    // The time now lies strictly between the first and last keys, so the key found has one before
    // it. With keys at 0, 0.5 and 1, time 0.3 finds 0.5: Fixed returns that key, Blend mixes 0 and
    // 0.5 with fraction 0.6.
    auto next = std::lower_bound(keys.begin(), keys.end(), time, [](const Key& key, float t) { return key.time < t; });
    if (mode == GradientMode::Fixed || next->time == time) return {&*next, &*next};
    const Key& before = *(next - 1);
    fraction = (time - before.time) / (next->time - before.time);
    return {&before, &*next};
}

} // namespace

Gradient Gradient::Between(Engine::Color from, Engine::Color to) {
    // The alphas need keys of their own, since Evaluate ignores the alpha inside colour keys.
    return Gradient({{from, 0}, {to, 1}}, {{from.a, 0}, {to.a, 1}});
}

Gradient Gradient::Through(std::span<const Engine::Color> colors) {
    std::vector<GradientColorKey> keys;
    const std::size_t count = colors.size();
    for (std::size_t i = 0; i < count; ++i)
        keys.emplace_back(colors[i], count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f);
    return Gradient(std::move(keys), {});
}

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    SetColorKeys(std::move(colors));
    SetAlphaKeys(std::move(alphas));
}

void Gradient::SetColorKeys(std::vector<GradientColorKey> value) {
    colorKeys = std::move(value);
    SortByTime(colorKeys);
}

void Gradient::SetAlphaKeys(std::vector<GradientAlphaKey> value) {
    alphaKeys = std::move(value);
    SortByTime(alphaKeys);
}

void Gradient::EnsureEnds() {
    // With one key, front and back are the same key, and setting one end would change the other.
    // Both Evaluate calls finish before the list is replaced, so they still see the old keys.
    if (colorKeys.size() < 2) colorKeys = {{Evaluate(0), 0}, {Evaluate(1), 1}};
    if (alphaKeys.size() < 2) alphaKeys = {{Evaluate(0).a, 0}, {Evaluate(1).a, 1}};
}

void Gradient::SetStartColor(Engine::Color value) {
    EnsureEnds();
    // Only the colour changes; the key keeps its time, which need not be 0.
    colorKeys.front().color = value;
    alphaKeys.front().alpha = value.a;
}

void Gradient::SetEndColor(Engine::Color value) {
    EnsureEnds();
    colorKeys.back().color = value;
    alphaKeys.back().alpha = value.a;
}

Engine::Color Gradient::Evaluate(float time) const {
    Engine::Color result = Engine::Color::White();
    float t = 0;
    if (!colorKeys.empty()) {
        auto [a, b] = Around(colorKeys, time, mode, t);
        result = LerpColor(a->color, b->color, t);
        result.a = 1;
    }
    if (!alphaKeys.empty()) {
        auto [a, b] = Around(alphaKeys, time, mode, t);
        result.a = a->alpha + (b->alpha - a->alpha) * t;
    }
    return result;
}

} // namespace Engine
