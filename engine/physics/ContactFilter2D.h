#pragma once
// Which colliders an overlap query counts: by their object's layer and whether triggers count.
namespace Engine {

class Collider2D;

struct ContactFilter2D {
    bool useLayerMask = false;
    int layerMask = ~0;
    bool useTriggers = false;

    bool Accepts(const Collider2D& collider) const;
};

} // namespace Engine
