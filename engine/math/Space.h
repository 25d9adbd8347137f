#pragma once
// Which space a position or direction is given in.
namespace Engine {

enum class Space { World = 0, Self = 1 };

} // namespace Engine
