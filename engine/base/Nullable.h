#pragma once
// Reading an empty optional value is the engine's missing-value error, never undefined.
#include "engine/base/Exceptions.h"

#include <optional>

namespace Engine {

inline constexpr const char* MissingValueText = "Nullable object must have a value.";

template <class T>
const T& ValueOf(const std::optional<T>& value) {
    if (!value) throw InvalidOperationException(MissingValueText);
    return *value;
}

} // namespace Engine
