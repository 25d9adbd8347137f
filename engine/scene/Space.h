#pragma once
// The frame a transform operation is given in: the world's axes or the object's own.
namespace Engine {

enum class Space { World = 0, Self = 1 };

} // namespace Engine
