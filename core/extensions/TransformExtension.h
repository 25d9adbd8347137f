#pragma once
// The direct children of a transform, in index order.
#include "engine/scene/Transform.h"

#include <vector>

namespace Kestro::Skyrondel::Extensions {

class TransformExtension {
public:
    static std::vector<Engine::Transform*> GetChildren(const Engine::Transform* transform);
};

} // namespace Kestro::Skyrondel::Extensions
