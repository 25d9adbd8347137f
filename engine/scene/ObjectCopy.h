#pragma once
// Copies of live objects: the whole tree, each component made again by its registered type
// with every registered field and writable property copied; references into the copied
// tree point to the copy's counterparts. Awake and OnEnable of the copy run before return.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

class GameObject;
class Transform;

// Under the parent with the original's local values, or as a root of the active scene.
// NotSupportedException for a component whose type is not registered; nothing is left then.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
// Under the parent at the given world position and rotation.
GameObject* Instantiate(const GameObject& original, Transform* parent, Vector3 position, Quaternion rotation);

} // namespace Engine
