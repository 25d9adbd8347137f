#pragma once
#include "engine/physics/Collider2D.h"

#include <box2d/b2_circle_shape.h>

namespace Engine {

class CircleCollider2D : public Collider2D {
public:
    float Radius() const { return radius; }
    void SetRadius(float value);
    // The radius in world units: the local radius times the larger world scale.
    float WorldRadius() const;

protected:
    void FillShape(b2Shape& shape, Vector2 scale) const override;
    b2Shape& Prototype() override { return prototype; }

private:
    float radius = 0.5f;
    b2CircleShape prototype;
};

} // namespace Engine
