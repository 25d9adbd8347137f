/*
 * Runs one fixed physics step, or nothing while no world exists; contacts come last, so handlers
 * find the transforms already moved and the world unlocked for changes.
 */
#include "engine/physics/PhysicsPhase.h"

#include "engine/physics/ContactEvents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/time/Time.h"

namespace Engine::PhysicsPhase {
namespace {
constexpr int VelocityIterations = 8;
constexpr int PositionIterations = 3;
} // namespace

void RunFixedStep() {
    b2World* world = PhysicsWorld::Existing();
    if (!world) return;
    PhysicsWorld::PushTransforms();
    world->Step(Time::FixedDeltaTime(), VelocityIterations, PositionIterations);
    PhysicsWorld::PullTransforms();
    ContactEvents::Deliver();
}

} // namespace Engine::PhysicsPhase
