#pragma once
// Layer assignment for a whole object tree.
#include "engine/scene/GameObject.h"

namespace Kestro::Extensions {

class SceneObjectExtension {
public:
    // Nothing for a null or destroyed object; otherwise its layer, then each live child's
    // tree in index order.
    static void SetLayerRecursively(Engine::GameObject* object, int newLayer);
};

} // namespace Kestro::Extensions
