#pragma once
// Value sequences for routines that animate by hand: walk the sequence, apply one value per
// frame and wait a frame between values. Each value is computed when it is asked for, from
// the scaled frame delta of that moment, so the values follow game time and stand still
// while the time scale is 0. A sequence can be walked again; every walk starts afresh.
#include "core/extensions/LazySequence.h"
#include "framework/animations/Easings.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class CoroutineHelper {
public:
    template <class T>
    using Sequence = Kestro::Skyrondel::Utility::Extensions::LazySequence<T>;

    CoroutineHelper() = delete;

    // Normalised time over `time` seconds: each step adds the frame delta to the elapsed
    // time and yields elapsed / time clamped to 0..1; the walk ends before a step once the
    // elapsed time has reached `time`, so the last value is 1. Empty for time <= 0.
    static Sequence<float> ForTime01(float time);
    // The elapsed time itself, by the same steps (the last value is at or above `time`).
    static Sequence<float> ForTime(float time);
    // sin(t * pi * frequency) * strength and the cosine, for each t of ForTime01(time).
    static Sequence<float> SinCurve(float time, float frequency, float strength);
    static Sequence<float> CosCurve(float time, float frequency, float strength);

    // lerp(start, end, t) for each t of ForTime01(time).
    template <class T>
    static Sequence<T> Lerp(float time, T start, T end, std::function<T(T, T, float)> lerp) {
        return Sequence<T>([=] { return WalkLerp<T>(time, start, end, lerp, Easing::None, EasingTypes::Linear); });
    }
    // The same with t eased (standard overshoot and period); a bad direction fails as
    // Easings::Ease does.
    template <class T>
    static Sequence<T> Lerp(float time, T start, T end, std::function<T(T, T, float)> lerp, Easing easing,
                            EasingTypes types) {
        return Sequence<T>([=] { return WalkLerp<T>(time, start, end, lerp, easing, types); });
    }

    // value = moveTowards(value, end, change) until it equals end. A step that leaves the
    // value unchanged (a change of 0 or less, or below the float precision) ends the walk,
    // which would otherwise never end.
    template <class T, class U>
    static Sequence<T> MoveTowards(T start, T end, U change, std::function<T(T, T, U)> moveTowards) {
        return Sequence<T>([=]() -> Engine::Generator<T> {
            return [](T value, T target, U step, std::function<T(T, T, U)> move) -> Engine::Generator<T> {
                while (!(value == target)) {
                    T next = move(value, target, step);
                    bool stuck = next == value;
                    value = next;
                    co_yield value;
                    if (stuck) break;
                }
            }(start, end, change, moveTowards);
        });
    }

    // For each t of ForTime01(time), entry i of one array = function i at t; every step
    // yields that same array, so a caller that keeps values copies them.
    template <class T>
    static Sequence<std::shared_ptr<std::vector<T>>> RunGroup(float time, std::vector<std::function<T(float)>> a) {
        return Sequence<std::shared_ptr<std::vector<T>>>(
            [=]() -> Engine::Generator<std::shared_ptr<std::vector<T>>> {
                return [](float duration, std::vector<std::function<T(float)>> functions)
                           -> Engine::Generator<std::shared_ptr<std::vector<T>>> {
                    auto values = std::make_shared<std::vector<T>>(functions.size());
                    for (float t : ForTime01(duration)) {
                        for (std::size_t i = 0; i < functions.size(); ++i) (*values)[i] = functions[i](t);
                        co_yield values;
                    }
                }(time, a);
            });
    }

private:
    template <class T>
    static Engine::Generator<T> WalkLerp(float time, T start, T end, std::function<T(T, T, float)> lerp, Easing easing,
                                         EasingTypes types) {
        for (float t : ForTime01(time))
            co_yield lerp(start, end, Easings::Ease(t, types, easing, Easings::StandardOvershoot, Easings::StandardPeriod));
    }
};
