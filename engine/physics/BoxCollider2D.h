/*
 * Gives a 2D collider a box shape, with its local size held at zero or above and scaled when the
 * shape is filled.
 */
#pragma once
#include "engine/physics/Collider2D.h"

#include <box2d/b2_polygon_shape.h>

namespace Engine {

class BoxCollider2D : public Collider2D {
public:
    Vector2 Size() const { return size; }
    void SetSize(Vector2 value);

protected:
    void FillShape(b2Shape& shape, Vector2 scale) const override;
    b2Shape& Prototype() override { return prototype; }

private:
    Vector2 size = Vector2::One();
    b2PolygonShape prototype;
};

} // namespace Engine
