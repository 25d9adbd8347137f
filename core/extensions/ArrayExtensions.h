#pragma once
#include <ranges>

namespace Kestro::Skyrondel::Utility::Extensions {

class ArrayExtensions {
public:
    // Whether index addresses an element of the array.
    template <std::ranges::sized_range Array>
    static bool ContainsKey(const Array& array, int index) {
        return index >= 0 && static_cast<std::size_t>(index) < std::ranges::size(array);
    }
};

} // namespace Kestro::Skyrondel::Utility::Extensions
