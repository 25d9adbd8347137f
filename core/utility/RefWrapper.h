#pragma once
// A shared box around a value that reports every write, so an editor can change a value that
// others watch. A write raises OnValueChanged even when the value is the same.
#include "engine/base/Event.h"

#include <utility>

namespace Kestro::Skyrondel::Utility {

template <class T>
class RefWrapper {
public:
    // Implicit on purpose: a plain value converts to a new wrapper holding it.
    RefWrapper(T initial) { SetValue(std::move(initial)); }

    const T& Value() const { return value; }
    void SetValue(T newValue) {
        value = std::move(newValue);
        if (!OnValueChanged.Empty()) OnValueChanged.Raise(value);
    }

    operator T() const { return value; }
    // The value of a wrapper that may be absent; the default value when it is.
    static T ValueOf(const RefWrapper* wrapper) { return wrapper != nullptr ? wrapper->value : T{}; }

    Engine::Event<T> OnValueChanged;

private:
    T value{};
};

} // namespace Kestro::Skyrondel::Utility
