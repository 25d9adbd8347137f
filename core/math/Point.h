#pragma once
// Named points of a rectangle: its centre, edge midpoints and corners.
namespace Kestro::Skyrondel::Utility::Math {

enum class Point { Center = 0, Top = 1, Right = 2, Left = 3, Bottom = 4, TopRight = 5, TopLeft = 6, BottomRight = 7, BottomLeft = 8 };

} // namespace Kestro::Skyrondel::Utility::Math
