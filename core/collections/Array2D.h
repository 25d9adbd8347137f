#pragma once
// A two-dimensional array of fixed lengths, stored first dimension outer. Reading or writing
// outside it throws IndexOutOfRangeException.
#include "engine/base/Exceptions.h"

#include <cstdint>
#include <vector>

namespace Kestro::Skyrondel::Utility::Collections {

template <class T>
class Array2D {
public:
    Array2D() = default;
    // Negative lengths throw OverflowException, as an array cannot have them.
    Array2D(std::int32_t length0, std::int32_t length1) : length0(length0), length1(length1) {
        if (length0 < 0 || length1 < 0) throw Engine::OverflowException();
        cells.resize(static_cast<std::size_t>(length0) * static_cast<std::size_t>(length1));
    }

    // Dimension 0 or 1; any other throws IndexOutOfRangeException.
    std::int32_t GetLength(int dimension) const {
        if (dimension == 0) return length0;
        if (dimension == 1) return length1;
        throw Engine::IndexOutOfRangeException();
    }

    const T& At(std::int64_t i, std::int64_t j) const { return cells[Index(i, j)].value; }
    T& At(std::int64_t i, std::int64_t j) { return cells[Index(i, j)].value; }

    template <class Visit>
    void ForEach(Visit&& visit) const {
        for (const Cell& cell : cells) visit(cell.value);
    }

private:
    struct Cell {
        T value{};
    };
    std::size_t Index(std::int64_t i, std::int64_t j) const {
        if (i < 0 || i >= length0 || j < 0 || j >= length1) throw Engine::IndexOutOfRangeException();
        return static_cast<std::size_t>(i * length1 + j);
    }

    std::int32_t length0 = 0;
    std::int32_t length1 = 0;
    std::vector<Cell> cells;
};

} // namespace Kestro::Skyrondel::Utility::Collections
