#pragma once
// A process-wide state object (a manager's tables, a singleton slot, a clock) that the test
// fixture's StaticReset::ResetAll returns to its first state. The object is made on first use
// and never destroyed, so objects torn down during static destruction may still reach it.
//
//     Tables& State() {
//         static ResettableStatic<Tables> tables;
//         return *tables;
//     }
#include "engine/base/StaticReset.h"

#include <concepts>
#include <utility>

namespace Engine {

template <class T>
class ResettableStatic {
public:
    // Starts as, and resets to, a value-initialised T: a scalar or a plain record is zero.
    ResettableStatic() : ResettableStatic([](T& value) { value = T{}; }) {}
    // Starts as, and resets to, a copy of the first value.
    explicit ResettableStatic(const T& first)
        : ResettableStatic([first](T& value) { value = first; }, first) {}
    // Resets with a reset of the state's own, for state that must end what it holds first.
    template <std::invocable<T&> Reset>
    explicit ResettableStatic(Reset reset) : value(*new T()) {
        RegisterReset(std::move(reset));
    }

    ResettableStatic(const ResettableStatic&) = delete;
    ResettableStatic& operator=(const ResettableStatic&) = delete;

    T& operator*() const noexcept { return value; }
    T* operator->() const noexcept { return &value; }

private:
    template <class Reset>
    ResettableStatic(Reset reset, const T& first) : value(*new T(first)) {
        RegisterReset(std::move(reset));
    }

    template <class Reset>
    void RegisterReset(Reset reset) {
        StaticReset::Register([&held = value, reset = std::move(reset)]() mutable { reset(held); });
    }

    T& value;
};

} // namespace Engine
