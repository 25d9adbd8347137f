#pragma once
// Fill and visit arrays in index order. A two-dimensional array is a vector of rows, visited
// row by row. An assignment or action that throws stops at that element; earlier ones keep
// their changes.
#include <concepts>
#include <functional>
#include <ranges>
#include <utility>
#include <vector>

namespace Kestro::Extensions {

class ArrayExtensions {
public:
    template <class Array>
    static Array& InitializeDefault(Array& array) {
        return InitializeValue<Array>(array, [] { return std::ranges::range_value_t<Array>{}; });
    }

    // An explicit Array argument selects this form over the two-dimensional one.
    template <class Array, class Assignment>
    static Array& InitializeValue(Array& array, Assignment assignment) {
        for (auto& element : array) element = assignment();
        return array;
    }

    template <class T>
    static std::vector<std::vector<T>>& InitializeDefault(std::vector<std::vector<T>>& array) {
        return InitializeValue(array, [] { return T{}; });
    }

    template <class T, class Assignment>
    static std::vector<std::vector<T>>& InitializeValue(std::vector<std::vector<T>>& array, Assignment assignment) {
        // The explicit argument picks the one-dimensional form also when T is itself a vector.
        for (auto& row : array) InitializeValue<std::vector<T>>(row, std::ref(assignment));
        return array;
    }

    // action(item), or action(item, index) when the action takes an index.
    template <class Array, class Action>
    static Array& ForEach(Array& array, Action action) {
        int index = 0;
        for (const auto& element : array) {
            if constexpr (std::invocable<Action&, decltype(element), int>) {
                action(element, index);
            } else {
                action(element);
            }
            ++index;
        }
        return array;
    }
};

} // namespace Kestro::Extensions
