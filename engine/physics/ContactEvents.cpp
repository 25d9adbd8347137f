/*
 * Turns Box2D contact callbacks into Enter and Exit calls on behaviours. During the step one
 * shared object, acting as both listener and filter, refuses ignored pairs and copies what it
 * needs of each contact into a pending list. Deliver later swaps that list out and walks it,
 * calling the handlers of both objects for each event. Since a handler may destroy what it
 * touches, events hold Ref handles, and both colliders are checked again before each side and each
 * behaviour.
 */
#include "engine/physics/ContactEvents.h"

#include "engine/base/Console.h"
#include "engine/base/ResettableStatic.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace Engine {
namespace {

// Holds copies because Box2D may reuse or free the contact after the callback. Points, normal and
// velocity are filled only for the start of a solid contact; ends and triggers keep a point count
// of 0.
struct ContactEvent {
    bool begin = true;
    bool trigger = false;
    Ref<Collider2D> a;
    Ref<Collider2D> b;
    int pointCount = 0;
    b2Vec2 points[2];
    b2Vec2 normal; // from a towards b
    b2Vec2 velocityOfBRelativeToA;
};

Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

PhysicsBody* BodyOf(b2Fixture* fixture) {
    return reinterpret_cast<PhysicsBody*>(fixture->GetBody()->GetUserData().pointer);
}

// Static in the world: a static body, or a static trigger's sensor body.
bool Resting(const PhysicsBody& body) {
    return body.IsSensorBody() || body.GetSettings().type == RigidbodyType2D::Static;
}

struct State : b2ContactListener, b2ContactFilter {
    std::vector<ContactEvent> pending;
    std::vector<ContactEvent> delivering;
    std::set<std::pair<std::int64_t, std::int64_t>> ignored;

    void Record(b2Contact* contact, bool begin) {
        Collider2D* a = ColliderOf(contact->GetFixtureA());
        Collider2D* b = ColliderOf(contact->GetFixtureB());
        if (!a || !b) return;
        ContactEvent& event = pending.emplace_back();
        event.begin = begin;
        // Decided at the time of the contact, so a trigger flag changed before delivery does not
        // alter which handler runs.
        event.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        event.a = a;
        event.b = b;
        if (!begin || event.trigger) return;
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        event.pointCount = contact->GetManifold()->pointCount;
        for (int i = 0; i < event.pointCount; ++i) event.points[i] = manifold.points[i];
        event.normal = manifold.normal;
        const b2Vec2 at = event.pointCount > 0 ? manifold.points[0] : contact->GetFixtureA()->GetBody()->GetPosition();
        // Read now because the solver changes the velocities before Deliver runs. Taking them at
        // the contact point includes spin: a body turning at 2 radians a second adds a speed of 2
        // at a point 1 from its centre.
        event.velocityOfBRelativeToA = contact->GetFixtureB()->GetBody()->GetLinearVelocityFromWorldPoint(at) -
                                       contact->GetFixtureA()->GetBody()->GetLinearVelocityFromWorldPoint(at);
    }

    void BeginContact(b2Contact* contact) override { Record(contact, true); }
    void EndContact(b2Contact* contact) override { Record(contact, false); }

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override {
        // A static trigger stands in as a dynamic sensor body, but it meets only what moves.
        const PhysicsBody* bodyA = BodyOf(fixtureA);
        const PhysicsBody* bodyB = BodyOf(fixtureB);
        // Resting looks at the settings, since a sensor body reports itself to Box2D as dynamic. A
        // static trigger over a static wall is refused here; the same trigger and a kinematic body
        // go on to the ignored pairs.
        if (bodyA && bodyB && (bodyA->IsSensorBody() || bodyB->IsSensorBody()) && Resting(*bodyA) && Resting(*bodyB))
            return false;
        if (ignored.empty()) return true;
        const Collider2D* a = ColliderOf(fixtureA);
        const Collider2D* b = ColliderOf(fixtureB);
        return !a || !b || !ignored.count(Key(*a, *b));
    }

    static std::pair<std::int64_t, std::int64_t> Key(const Collider2D& a, const Collider2D& b) {
        // Orders the ids so that a pair has one key whichever way round it is given: 9 and 4, or 4
        // and 9, both make (4, 9).
        return std::minmax(a.InstanceId(), b.InstanceId());
    }
};

State& Shared() {
    static ResettableStatic<State> state([](State& current) {
        current.pending.clear();
        current.delivering.clear();
        current.ignored.clear();
    });
    return *state;
}

bool StillLive(const Ref<Collider2D>& collider) {
    Collider2D* c = collider.Get();
    return c && c->IsLive();
}

// Turns the event to the view of self. If B moves at (-3, 0) towards a still A, A is told (-3, 0)
// and B is told (3, 0). The stored normal points from A to B, so it is flipped for A only.
Collision2D Describe(const ContactEvent& event, Collider2D& self, Collider2D& other, bool selfIsA) {
    Collision2D collision;
    collision.collider = &other;
    collision.otherCollider = &self;
    collision.rigidbody = other.AttachedRigidbody();
    collision.otherRigidbody = self.AttachedRigidbody();
    const float sign = selfIsA ? -1.0f : 1.0f; // normals point from the other towards self
    const b2Vec2 relative = event.velocityOfBRelativeToA;
    collision.relativeVelocity = PhysicsWorld::FromB2(selfIsA ? relative : -relative);
    collision.contactCount = event.pointCount;
    for (int i = 0; i < event.pointCount; ++i)
        collision.contacts[i] = {PhysicsWorld::FromB2(event.points[i]),
                                 PhysicsWorld::FromB2(b2Vec2(event.normal.x * sign, event.normal.y * sign))};
    return collision;
}

// Calls the handler on each enabled behaviour of the collider's object, for as long as
// both colliders stay in the world.
template <class Call>
void ForEachBehaviour(const ContactEvent& event, Collider2D& self, Call call) {
    GameObject* object = self.GetGameObject();
    if (!object) return;
    const auto& components = object->Components();
    // Walks by index and asks the size each time, as a handler may add components and so move the
    // vector's storage. The shared_ptr copy keeps a behaviour alive while its own handler runs,
    // even if it is removed there.
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (!StillLive(event.a) || !StillLive(event.b)) return;
        std::shared_ptr<Component> keep = components[i];
        auto* behaviour = dynamic_cast<Behaviour*>(keep.get());
        if (behaviour && behaviour->IsActiveAndEnabled()) call(*behaviour);
    }
}

bool MovedByPhysics(const Collider2D& collider) {
    const Rigidbody2D* body = collider.AttachedRigidbody();
    return body && body->BodyType() == RigidbodyType2D::Dynamic;
}

// The body the physics moves hears of a contact first, so what it does about the contact
// (a ball's rules) comes before the handlers of what it met (an element's hit rule, which
// may change or destroy it).
bool DeliverToAFirst(const ContactEvent& event) {
    // B goes first only when it is dynamic and A is not; with two dynamic bodies, or none, A
    // leads. Both colliders must be live, as the handles are dereferenced without a check.
    return MovedByPhysics(*event.a.Get()) || !MovedByPhysics(*event.b.Get());
}

void DeliverOne(const ContactEvent& event) {
    if (!StillLive(event.a) || !StillLive(event.b)) return;
    const bool aFirst = DeliverToAFirst(event);
    for (int side = 0; side < 2; ++side) {
        if (!StillLive(event.a) || !StillLive(event.b)) return;
        const bool selfIsA = (side == 0) == aFirst;
        Collider2D& self = selfIsA ? *event.a.Get() : *event.b.Get();
        Collider2D& other = selfIsA ? *event.b.Get() : *event.a.Get();
        if (event.trigger) {
            ForEachBehaviour(event, self, [&](Behaviour& b) {
                Console::Guard([&] { event.begin ? b.OnTriggerEnter2D(other) : b.OnTriggerExit2D(other); });
            });
        } else {
            const Collision2D collision = Describe(event, self, other, selfIsA);
            ForEachBehaviour(event, self, [&](Behaviour& b) {
                Console::Guard([&] { event.begin ? b.OnCollisionEnter2D(collision) : b.OnCollisionExit2D(collision); });
            });
        }
    }
}

} // namespace

namespace ContactEvents {

b2ContactListener& Listener() { return Shared(); }
b2ContactFilter& Filter() { return Shared(); }

void Deliver() {
    auto& state = Shared();
    // Events that handlers cause (a destroyed body ends its contacts) wait for the next step.
    std::swap(state.pending, state.delivering);
    for (const ContactEvent& event : state.delivering) DeliverOne(event);
    state.delivering.clear();
}

// Drops undelivered events but keeps the ignored pairs.
void Clear() {
    Shared().pending.clear();
    Shared().delivering.clear();
}

void SetIgnored(const Collider2D& a, const Collider2D& b, bool ignore) {
    if (ignore) Shared().ignored.insert(State::Key(a, b));
    else Shared().ignored.erase(State::Key(a, b));
}

bool IsIgnored(const Collider2D& a, const Collider2D& b) { return Shared().ignored.count(State::Key(a, b)) > 0; }

// Removes the pairs that name the collider on either side of the key. Leftovers would keep the set
// from emptying, and with it the early return in ShouldCollide.
void ForgetCollider(std::int64_t instanceId) {
    auto& ignored = Shared().ignored;
    std::erase_if(ignored, [instanceId](const auto& key) { return key.first == instanceId || key.second == instanceId; });
}

} // namespace ContactEvents
} // namespace Engine
