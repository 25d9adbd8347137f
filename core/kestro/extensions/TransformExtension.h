#pragma once
// Whether a transform is a direct child of another; grandchildren do not count.
#include "engine/scene/Transform.h"

namespace Kestro::Extensions {

class TransformExtension {
public:
    static bool ContainsChild(const Engine::Transform* transform, const Engine::Transform* child);
};

} // namespace Kestro::Extensions
