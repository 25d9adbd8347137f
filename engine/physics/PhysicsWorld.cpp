/*
 * Keeps one shared state behind the free functions: a Box2D world, the gravity and a list of
 * registered bodies. World() makes the world on demand and connects it to the contact events,
 * while Existing() only looks. PushTransforms and PullTransforms walk the registered bodies to
 * carry poses into Box2D and back out. A static reset empties the whole state, after which World()
 * can build a fresh one.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/base/ResettableStatic.h"
#include "engine/physics/ContactEvents.h"
#include "engine/physics/PhysicsBody.h"

#include <algorithm>
#include <memory>

namespace Engine::PhysicsWorld {
namespace {
constexpr Vector2 DefaultGravity{0, -9.81f};

struct State {
    std::unique_ptr<b2World> world;
    Vector2 gravity = DefaultGravity;
    std::vector<PhysicsBody*> bodies;
};

State& Shared() {
    static ResettableStatic<State> state([](State& current) {
        // Components that outlive the reset must not reach into the old world.
        for (PhysicsBody* body : current.bodies) body->Forget();
        current.bodies.clear();
        // Destroying the world frees its Box2D bodies, so this comes after the Forget calls.
        current.world.reset();
        current.gravity = DefaultGravity;
        ContactEvents::Clear();
    });
    return *state;
}
} // namespace

b2World& World() {
    auto& state = Shared();
    if (!state.world) {
        state.world = std::make_unique<b2World>(ToB2(state.gravity));
        state.world->SetContactListener(&ContactEvents::Listener());
        state.world->SetContactFilter(&ContactEvents::Filter());
    }
    return *state.world;
}

b2World* Existing() { return Shared().world.get(); }

Vector2 Gravity() { return Shared().gravity; }

void SetGravity(Vector2 gravity) {
    // Stored even without a world, so that World() starts with it later.
    Shared().gravity = gravity;
    if (auto* world = Existing()) world->SetGravity(ToB2(gravity));
}

void Register(PhysicsBody& body) { Shared().bodies.push_back(&body); }

void Unregister(PhysicsBody& body) {
    auto& bodies = Shared().bodies;
    // A body that is not in the list leaves it unchanged.
    bodies.erase(std::remove(bodies.begin(), bodies.end(), &body), bodies.end());
}

const std::vector<PhysicsBody*>& Bodies() { return Shared().bodies; }

// By index: what a transform's change runs may add bodies.
void PushTransforms() {
    const auto& bodies = Shared().bodies;
    // The size is read again on each turn, so a body registered meanwhile is pushed in the same
    // pass.
    for (std::size_t i = 0; i < bodies.size(); ++i) bodies[i]->PushPose();
}

void PullTransforms() {
    const auto& bodies = Shared().bodies;
    for (std::size_t i = 0; i < bodies.size(); ++i) bodies[i]->PullPose();
}

} // namespace Engine::PhysicsWorld
