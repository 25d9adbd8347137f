#pragma once
// The index check of list reads and writes, with the error a growable list gives.
#include "engine/base/Exceptions.h"

#include <cstddef>

namespace Kestro::Skyrondel::Utility::Collections {

inline std::size_t CheckedListIndex(int index, std::size_t size) {
    if (index < 0 || static_cast<std::size_t>(index) >= size)
        throw Engine::ArgumentOutOfRangeException(
            "Index was out of range. Must be non-negative and less than the size of the collection. (Parameter 'index')");
    return static_cast<std::size_t>(index);
}

} // namespace Kestro::Skyrondel::Utility::Collections
