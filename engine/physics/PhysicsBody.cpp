/*
 * Keeps a Box2D body and a transform in step, in both directions. PushPose writes an outside
 * change of the transform into the body, and PullPose writes the simulated pose back; lastPose and
 * seenChangeCount, shared by both, stop the writes of one from looking like news to the other.
 * Changes to settings or fixtures go through RefreshKind, which chooses the body's type again and
 * reapplies its properties.
 */
#include "engine/physics/PhysicsBody.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {
namespace {
b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
    case RigidbodyType2D::Dynamic: return b2_dynamicBody;
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: break;
    }
    return b2_staticBody;
}
} // namespace

PhysicsBody::PhysicsBody(Transform& t, Rigidbody2D* owner, Settings s) : transform(t), rigidbody(owner), settings(s) {
    Create();
}

PhysicsBody::~PhysicsBody() {
    // Loops over a copy, so that the loop stays valid if BodyGone takes the collider off the list.
    for (Collider2D* collider : std::vector<Collider2D*>(colliders)) collider->BodyGone();
    if (body && PhysicsWorld::Existing()) PhysicsWorld::World().DestroyBody(body);
    PhysicsWorld::Unregister(*this);
}

void PhysicsBody::Create() {
    lastPose = ReadTransform();
    seenChangeCount = transform.ChangeCount();
    b2BodyDef definition;
    definition.type = ToB2(settings.type);
    definition.position = PhysicsWorld::ToB2(lastPose.position);
    definition.angle = lastPose.angle;
    definition.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body = PhysicsWorld::World().CreateBody(&definition);
    PhysicsWorld::Register(*this);
    RefreshKind();
}

void PhysicsBody::Forget() {
    // Cleared first, so that a RemoveFixture called from BodyGone would find no body and leave the
    // fixture of the lost world alone.
    body = nullptr;
    for (Collider2D* collider : std::vector<Collider2D*>(colliders)) collider->BodyGone();
    colliders.clear();
}

void PhysicsBody::Apply(const Settings& changed) {
    settings = changed;
    RefreshKind();
}

void PhysicsBody::RefreshKind() {
    if (!body) return;
    // The empty check matters because all_of is true for an empty list. Adding one solid collider
    // to a static body of triggers makes this false, and the body turns static again.
    sensorBody = settings.type == RigidbodyType2D::Static && !colliders.empty() &&
                 std::all_of(colliders.begin(), colliders.end(), [](Collider2D* c) { return c->IsTrigger(); });
    const b2BodyType type = sensorBody ? b2_dynamicBody : ToB2(settings.type);
    if (body->GetType() != type) body->SetType(type);
    body->SetGravityScale(sensorBody ? 0 : settings.gravityScale);
    body->SetSleepingAllowed(sensorBody ? false : settings.sleepingAllowed);
    body->SetFixedRotation(sensorBody || settings.fixedRotation);
    body->SetLinearDamping(settings.linearDamping);
    body->SetAngularDamping(settings.angularDamping);
    if (sensorBody) body->SetLinearVelocity({0, 0});
    // Comes after SetType and SetFixedRotation, as both can make Box2D recompute the mass from the
    // fixtures.
    ApplyMass();
    if (body->IsEnabled() != settings.enabled) body->SetEnabled(settings.enabled);
}

void PhysicsBody::ApplyMass() {
    if (!(settings.mass > 0) || body->GetType() != b2_dynamicBody || sensorBody) return;
    b2MassData data;
    body->GetMassData(&data);
    // Inertia grows with mass for the same shape: from mass 2 and inertia 3, a set mass of 4 gives
    // 3 * 4 / 2 = 6. A second run has a factor of 1 and changes nothing.
    data.I = data.mass > 0 ? data.I * settings.mass / data.mass : 0;
    data.mass = settings.mass;
    body->SetMassData(&data);
}

b2Fixture* PhysicsBody::AddFixture(Collider2D& collider, const b2FixtureDef& definition) {
    if (!body) return nullptr;
    b2Fixture* fixture = body->CreateFixture(&definition);
    colliders.push_back(&collider);
    RefreshKind();
    return fixture;
}

void PhysicsBody::RemoveFixture(Collider2D& collider, b2Fixture* fixture) {
    colliders.erase(std::remove(colliders.begin(), colliders.end(), &collider), colliders.end());
    if (body && fixture) body->DestroyFixture(fixture);
    RefreshKind();
}

void PhysicsBody::FixturesChanged() {
    if (!body) return;
    // Box2D does not follow a density changed in place. RefreshKind then puts a set mass back over
    // the computed one.
    body->ResetMassData();
    RefreshKind();
    // Moving the body onto its own pose refreshes the fixtures' proxies without touching
    // their contacts.
    body->SetTransform(body->GetPosition(), body->GetAngle());
}

PhysicsBody::Pose PhysicsBody::ReadTransform() const {
    const Vector3 position = transform.Position();
    // The angle is the direction of the turned x axis in the plane: a quarter turn gives (0, 1),
    // and atan2 returns pi / 2.
    const Vector3 right = transform.Rotation() * Vector3(1, 0, 0);
    return {{position.x, position.y}, std::atan2(right.y, right.x)};
}

void PhysicsBody::PushPose() {
    if (!body) return;
    if (sensorBody) {
        body->SetLinearVelocity({0, 0});
        body->SetAngularVelocity(0);
    }
    // The transform counts its changes: an untouched one needs no reading.
    if (transform.ChangeCount() == seenChangeCount) return;
    seenChangeCount = transform.ChangeCount();
    const Pose pose = ReadTransform();
    if (!(pose == lastPose)) {
        body->SetTransform(PhysicsWorld::ToB2(pose.position), pose.angle);
        lastPose = pose;
    }
    // Runs even when the pose is equal, since the transform may have changed in something the pose
    // does not hold.
    for (Collider2D* collider : colliders) collider->SyncSize();
}

void PhysicsBody::PullPose() {
    // Kinematic bodies are pulled too. Sleeping ones have not moved, and a sensor body must not
    // steer its transform.
    if (!body || sensorBody || body->GetType() == b2_staticBody || !body->IsAwake() || !body->IsEnabled()) return;
    const Pose moved{PhysicsWorld::FromB2(body->GetPosition()), body->GetAngle()};
    if (moved == lastPose) return;
    const float z = transform.Position().z;
    transform.SetPosition({moved.position.x, moved.position.y, z});
    if (!body->IsFixedRotation())
        transform.SetRotation(Quaternion::Euler(0, 0, moved.angle * 180 / std::numbers::pi_v<float>));
    // Read back what the transform holds, so that the next push sees no change.
    lastPose = ReadTransform();
    seenChangeCount = transform.ChangeCount();
}

} // namespace Engine
