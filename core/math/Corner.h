#pragma once
// The corners of a rectangle, in the order every corner walk uses.
namespace Kestro::Skyrondel::Utility::Math {

enum class Corner { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };

} // namespace Kestro::Skyrondel::Utility::Math
