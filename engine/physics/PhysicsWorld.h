#pragma once
// The one Box2D world behind the 2D physics components, made when the first body needs it.
// Box2D coordinates are the engine's world coordinates (x and y of the transforms), so
// sizes stay near metres; the play field's canvas scale does the conversion.
#include "engine/math/Vector2.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <vector>

namespace Engine {

class PhysicsBody;

namespace PhysicsWorld {

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

b2World& World();
// Null until a body has been made.
b2World* Existing();

Vector2 Gravity();
void SetGravity(Vector2 gravity);

void Register(PhysicsBody& body);
void Unregister(PhysicsBody& body);
const std::vector<PhysicsBody*>& Bodies();

// Writes moved transforms and changed sizes into Box2D.
void PushTransforms();
// Writes the poses Box2D moved back into the transforms.
void PullTransforms();

} // namespace PhysicsWorld
} // namespace Engine
