#pragma once
// Tree operations on scene objects: a copy beside the original, and activating a tree.
#include "engine/scene/GameObject.h"

namespace Kestro::Skyrondel::Utility::Extensions {

class SceneObjectExtension {
public:
    // Null for a null or destroyed object; otherwise a copy under the same parent at the
    // original's world position and rotation.
    static Engine::GameObject* Clone(const Engine::GameObject* object);
    // Sets the flag on the object, then on every descendant, depth first in index order.
    static void SetActiveWithChildren(Engine::GameObject* object, bool active);
};

} // namespace Kestro::Skyrondel::Utility::Extensions
