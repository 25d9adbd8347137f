#pragma once
// A 2D grid addressed by integer coordinates that start at a chosen origin, with a set flag
// per cell. Copies share the grids (until one of them is Reset, which gives that copy new
// ones). A coordinate outside the grid throws IndexOutOfRangeException whose message lists
// the coordinate, origin, cell index and size; the grid's own error is its inner error.
#include "core/collections/Array2D.h"
#include "engine/base/Exceptions.h"
#include "engine/math/IntRect.h"

#include <memory>
#include <string>
#include <vector>

namespace Kestro::Skyrondel::Utility::Collections {

template <class T>
class OffsetArray {
public:
    OffsetArray(std::int32_t xMin, std::int32_t yMin, std::int32_t xSize, std::int32_t ySize, bool throwOnNotSet)
        : array(std::make_shared<Array2D<T>>(xSize, ySize)), set(std::make_shared<Array2D<bool>>(xSize, ySize)),
          throwOnNotSet(throwOnNotSet), range({xMin, yMin, 0}, {xSize, ySize, 1}) {}
    // Uses the given cells as they are (not copied), every cell set.
    OffsetArray(std::shared_ptr<Array2D<T>> cells, std::int32_t xOffset, std::int32_t yOffset, bool throwOnNotSet)
        : array(std::move(cells)), throwOnNotSet(throwOnNotSet) {
        const std::int32_t xSize = array->GetLength(0), ySize = array->GetLength(1);
        set = std::make_shared<Array2D<bool>>(xSize, ySize);
        for (std::int32_t x = 0; x < xSize; ++x)
            for (std::int32_t y = 0; y < ySize; ++y) set->At(x, y) = true;
        range = Engine::BoundsInt({xOffset, yOffset, 0}, {xSize, ySize, 1});
    }

    const Engine::BoundsInt& Range() const { return range; }
    void SetRange(Engine::BoundsInt value) { range = value; }

    // An unset cell reads as the default, or throws KeyNotFoundException "Index (x, y) was
    // not set" with throwOnNotSet.
    T GetIndex(std::int32_t x, std::int32_t y) const {
        return Guarded(x, y, [&](std::int64_t i, std::int64_t j) {
            if (set->At(i, j)) return array->At(i, j);
            if (throwOnNotSet) throw Engine::KeyNotFoundException("Index " + Engine::Vector2Int(x, y).ToString() + " was not set");
            return T{};
        });
    }
    void SetIndex(std::int32_t x, std::int32_t y, T value) {
        Guarded(x, y, [&](std::int64_t i, std::int64_t j) {
            array->At(i, j) = std::move(value);
            set->At(i, j) = true;
            return 0;
        });
    }
    // One cell by coordinate: reading it is GetIndex, assigning to it SetIndex.
    class Cell {
    public:
        Cell(OffsetArray& owner, std::int32_t x, std::int32_t y) : owner(owner), x(x), y(y) {}
        Cell& operator=(T value) {
            owner.SetIndex(x, y, std::move(value));
            return *this;
        }
        operator T() const { return owner.GetIndex(x, y); }
        friend bool operator==(const Cell& cell, const T& value) { return T(cell) == value; }

    private:
        OffsetArray& owner;
        std::int32_t x, y;
    };

    T operator[](Engine::Vector2Int p) const { return GetIndex(p.x, p.y); }
    T operator[](Engine::Vector3Int p) const { return GetIndex(p.x, p.y); }
    Cell operator[](Engine::Vector2Int p) { return Cell(*this, p.x, p.y); }
    Cell operator[](Engine::Vector3Int p) { return Cell(*this, p.x, p.y); }

    bool ContainsKey(std::int32_t x, std::int32_t y) const {
        return Guarded(x, y, [&](std::int64_t i, std::int64_t j) { return set->At(i, j); });
    }
    bool ContainsKey(Engine::Vector3Int key) const { return ContainsKey(key.x, key.y); }

    void Remove(std::int32_t x, std::int32_t y) {
        Guarded(x, y, [&](std::int64_t i, std::int64_t j) {
            array->At(i, j) = T{};
            set->At(i, j) = false;
            return 0;
        });
    }
    void Remove(Engine::Vector3Int p) { Remove(p.x, p.y); }

    // New empty grids of the sizes of Range; the origin stays.
    void Reset() {
        array = std::make_shared<Array2D<T>>(range.size.x, range.size.y);
        set = std::make_shared<Array2D<bool>>(range.size.x, range.size.y);
    }

    // Dimension 0, 1 or 2; any other throws IndexOutOfRangeException.
    std::int32_t GetMin(int dimension) const { return Component(range.position, dimension); }
    // One past the last coordinate: origin + length.
    std::int32_t GetMax(int dimension) const {
        const std::int64_t max = std::int64_t{GetMin(dimension)} + GetLength(dimension);
        if (max > INT32_MAX || max < INT32_MIN) throw Engine::OverflowException();
        return static_cast<std::int32_t>(max);
    }
    std::int32_t GetLength(int dimension) const { return array->GetLength(dimension); }

    // Every cell's value, set or not, first dimension outer.
    std::vector<T> Values() const {
        std::vector<T> values;
        array->ForEach([&](const T& value) { values.push_back(value); });
        return values;
    }

private:
    static std::int32_t Component(Engine::Vector3Int v, int dimension) {
        if (dimension < 0 || dimension > 2) throw Engine::IndexOutOfRangeException();
        return v[dimension];
    }

    template <class Access>
    auto Guarded(std::int32_t x, std::int32_t y, Access&& access) const {
        const std::int64_t i = std::int64_t{x} - range.position.x;
        const std::int64_t j = std::int64_t{y} - range.position.y;
        try {
            return access(i, j);
        } catch (const Engine::IndexOutOfRangeException&) {
            Engine::IndexOutOfRangeException error(
                "Index out of Range\nUsedIndex:" + Engine::Vector2Int(x, y).ToString() + "\nOffset:" +
                range.position.ToString() + "\nTrueIndex:(" + std::to_string(i) + ", " + std::to_string(j) +
                ")\nSize:" + range.size.ToString());
            error.SetInner(Engine::CaptureCurrentException());
            throw error;
        }
    }

    std::shared_ptr<Array2D<T>> array;
    std::shared_ptr<Array2D<bool>> set;
    bool throwOnNotSet = false;
    Engine::BoundsInt range;
};

} // namespace Kestro::Skyrondel::Utility::Collections
