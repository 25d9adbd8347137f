/*
 * Stores a grid of heights and blends between its points to answer height queries. SetHeights and
 * SetSize check their input before storing it, which lets SampleHeight divide and index without
 * checks of its own.
 */
#include "engine/terrain/Terrain.h"

#include "engine/base/Exceptions.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <string>

namespace Engine {
namespace {
// 0..1; NaN counts as 0 so the grid index stays defined.
float Unit(float t) { return t > 0 ? std::min(t, 1.0f) : 0.0f; }
} // namespace

void Terrain::SetHeights(int columnCount, int rowCount, std::vector<float> values) {
    // Widened before multiplying, so a large grid does not overflow int. A refused call leaves the
    // old grid in place.
    if (columnCount < 1 || rowCount < 1 ||
        values.size() != static_cast<std::size_t>(columnCount) * static_cast<std::size_t>(rowCount))
        throw ArgumentException("A " + std::to_string(columnCount) + " x " + std::to_string(rowCount) +
                                    " height grid needs as many heights, not " + std::to_string(values.size()) + ".",
                                "heights");
    columns = columnCount;
    rows = rowCount;
    heights = std::move(values);
}

void Terrain::SetSize(float newWidth, float newLength) {
    // Written as a negated test so that NaN is refused too.
    if (!(newWidth > 0)) throw ArgumentOutOfRangeException("The width must be above 0.", "width", std::to_string(newWidth));
    if (!(newLength > 0)) throw ArgumentOutOfRangeException("The length must be above 0.", "length", std::to_string(newLength));
    width = newWidth;
    length = newLength;
}

float Terrain::HeightAt(int column, int row) const {
    // Rows lie one after another: with 3 columns, row 1 column 2 is index 5. Clamping lets
    // SampleHeight ask for the neighbour past the last point.
    return heights[static_cast<std::size_t>(std::clamp(row, 0, rows - 1)) * static_cast<std::size_t>(columns) +
                   static_cast<std::size_t>(std::clamp(column, 0, columns - 1))];
}

float Terrain::SampleHeight(Vector3 worldPosition) const {
    const Vector3 origin = GetTransform().Position();
    // With 5 columns over a width of 100, an x offset of 30 gives 0.3 * 4 = 1.2: column 1, blended
    // 0.2 towards column 2.
    const float gx = Unit((worldPosition.x - origin.x) / width) * static_cast<float>(columns - 1);
    const float gz = Unit((worldPosition.z - origin.z) / length) * static_cast<float>(rows - 1);
    const int c = static_cast<int>(gx);
    const int r = static_cast<int>(gz);
    const float tx = gx - static_cast<float>(c);
    const float tz = gz - static_cast<float>(r);
    const float near = HeightAt(c, r) + (HeightAt(c + 1, r) - HeightAt(c, r)) * tx;
    const float far = HeightAt(c, r + 1) + (HeightAt(c + 1, r + 1) - HeightAt(c, r + 1)) * tx;
    return near + (far - near) * tz;
}

} // namespace Engine
