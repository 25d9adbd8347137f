#pragma once
// Box2D locks the world inside its callbacks, so the listener only records the begin and
// end of contacts; Deliver hands them to the behaviours of both objects after the step,
// in the order Box2D reported them, a dynamic body's object before the other. An event
// whose collider was destroyed or left the world before its turn is dropped. The lists
// keep their storage, so delivery allocates nothing once warmed up.
#include <box2d/box2d.h>

#include <cstdint>

namespace Engine {

class Collider2D;

namespace ContactEvents {

b2ContactListener& Listener();
b2ContactFilter& Filter();

void Deliver();
void Clear();

void SetIgnored(const Collider2D& a, const Collider2D& b, bool ignore);
bool IsIgnored(const Collider2D& a, const Collider2D& b);
void ForgetCollider(std::int64_t instanceId);

} // namespace ContactEvents
} // namespace Engine
