#pragma once
// A circle moved along a straight line against one Box2D shape, solved exactly: against a
// circle, and against a polygon grown by its skin radius (as Box2D collides it). A circle
// that already overlaps the shape hits at distance 0.
#include <box2d/box2d.h>

#include <optional>

namespace Engine::CircleSweep {

struct Hit {
    float distance = 0;
    b2Vec2 centroid; // the circle's centre at the hit
    b2Vec2 normal;   // out of the shape, towards the circle
    b2Vec2 point;    // on the shape's surface
};

// direction has unit length; the sweep covers [0, distance].
std::optional<Hit> Against(const b2Shape& shape, const b2Transform& transform, b2Vec2 origin, float radius,
                           b2Vec2 direction, float distance);

} // namespace Engine::CircleSweep
