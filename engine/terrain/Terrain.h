#pragma once
// A stand-in for landscape terrain: a grid of heights spread over a width (x) and a length
// (z) from the object's position. Nothing draws it or collides with it; it answers height
// queries for objects placed on it.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Engine {

class Terrain : public Component {
public:
    // columns x rows heights in world units, row by row from the terrain's near edge (z 0);
    // at least 1 x 1, and as many heights as that (ArgumentException otherwise).
    void SetHeights(int columns, int rows, std::vector<float> heights);
    // Width along x and length along z, each above 0 (ArgumentOutOfRangeException).
    void SetSize(float width, float length);

    // The height above the terrain's own y under a world position, blended between the four
    // nearest grid points; positions beyond the edge take the edge's height.
    float SampleHeight(Vector3 worldPosition) const;

private:
    float HeightAt(int column, int row) const;

    int columns = 1;
    int rows = 1;
    std::vector<float> heights{0};
    float width = 1;
    float length = 1;
};

} // namespace Engine
