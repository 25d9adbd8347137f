#pragma once
// Change-notification callbacks: the new value alone, with the change, or with the old value.
#include <functional>

namespace Kestro::Skyrondel::Utility {

template <class T>
using ValueChanged = std::function<void(T value)>;

template <class T>
using ValueChangedRelative = std::function<void(T newValue, T change)>;

template <class T>
using ValueChangedAbsolute = std::function<void(T newValue, T oldValue)>;

} // namespace Kestro::Skyrondel::Utility
