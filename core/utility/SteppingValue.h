#pragma once
// A value that moves one step towards a target per Step(), using the value type's own
// arithmetic. Nothing clamps a step: a value closer than one step overshoots and then swings
// around the target. The default step needs T's + and - (checked when compiled); a custom
// step function works for any T.
#include "engine/base/Exceptions.h"

#include <concepts>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Kestro::Skyrondel::Utility {

template <class T>
concept HasCompareTo = requires(const T& a, const T& b) {
    { a.CompareTo(b) } -> std::convertible_to<int>;
};

template <class T>
concept Steppable = std::default_initializable<T> && requires(const T& a, const T& b) {
    { a + b } -> std::convertible_to<T>;
    { a - b } -> std::convertible_to<T>;
    { a < b } -> std::convertible_to<bool>;
    { a > b } -> std::convertible_to<bool>;
};

template <class T>
class SteppingValue {
public:
    using StepDelegate = std::function<T(T a, T b, T step)>;
    using Setter = std::function<void(T)>;

    explicit SteppingValue(T stepSize) requires Steppable<T>
        : SteppingValue(std::move(stepSize), StepDelegate(&SteppingValue::GenericStep), Setter()) {}
    SteppingValue(T stepSize, Setter setter) requires Steppable<T>
        : SteppingValue(std::move(stepSize), StepDelegate(&SteppingValue::GenericStep), std::move(setter)) {}
    SteppingValue(T stepSize, StepDelegate stepFunction)
        : SteppingValue(std::move(stepSize), std::move(stepFunction), Setter()) {}
    SteppingValue(T stepSize, StepDelegate stepFunction, Setter setter)
        : stepSize(std::move(stepSize)), stepFunction(std::move(stepFunction)), setter(std::move(setter)) {}

    const T& Value() const { return value; }
    void SetValue(T newValue) { value = std::move(newValue); }
    const T& TargetValue() const { return targetValue; }
    void SetTargetValue(T newTarget) { targetValue = std::move(newTarget); }

    void Step() {
        value = stepFunction(value, targetValue, stepSize);
        if (setter) setter(value);
    }

    // One step by plain comparison: below the target adds the step, above it subtracts it.
    static T DynamicStep(T a, T b, T step) requires Steppable<T> {
        if (a < b) return ConvertResult(a + step);
        if (a > b) return ConvertResult(a - step);
        return a;
    }

    // One step driven by T's three-way comparison, which must answer -1, 0 or 1.
    static T ReflectionStep(T a, T b, T step) requires Steppable<T> {
        switch (Compare(a, b)) {
        case 1: return ConvertResult(a - step);
        case -1: return ConvertResult(a + step);
        case 0: return a;
        default: throw Engine::Exception();
        }
    }

    // DynamicStep, falling back to ReflectionStep; both failures together when both fail.
    static T GenericStep(T a, T b, T step) requires Steppable<T> {
        std::shared_ptr<const Engine::Exception> first;
        try {
            return DynamicStep(a, b, step);
        } catch (...) {
            first = Engine::CaptureCurrentException();
        }
        try {
            return ReflectionStep(a, b, step);
        } catch (...) {
            auto second = Engine::CaptureCurrentException();
            throw Engine::AggregateException("One or more errors occurred. (" + first->Message() + ") (" +
                                                 second->Message() + ")",
                                             {first, second});
        }
    }

private:
    static int Compare(const T& a, const T& b) {
        if constexpr (HasCompareTo<T>) {
            return a.CompareTo(b);
        } else {
            return a < b ? -1 : (b < a ? 1 : 0);
        }
    }

    // An arithmetic result that T cannot hold (a small integer type promoted by + or -) is
    // a failure, not a silent wrap.
    template <class R>
    static T ConvertResult(R result) {
        if constexpr (std::is_arithmetic_v<T> && std::is_arithmetic_v<R> && !std::is_same_v<T, R>) {
            T converted = static_cast<T>(result);
            if (static_cast<R>(converted) != result)
                throw Engine::OverflowException("Value was either too large or too small for the type.");
            return converted;
        } else {
            return static_cast<T>(std::move(result));
        }
    }

    T value{};
    T targetValue{};
    T stepSize;
    StepDelegate stepFunction;
    Setter setter;
};

} // namespace Kestro::Skyrondel::Utility
