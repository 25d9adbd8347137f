/*
 * Keeps the body's settings and start velocities on the component and creates the PhysicsBody only
 * when Host() is called. Setters go through Update, which stores the settings and applies them to
 * the host if there is one. Getters for motion read the live Box2D body first and fall back to the
 * stored values or the transform. Awake pulls in colliders that were attached elsewhere, and
 * TearDown releases the body and lets active colliders attach anew.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

#include <algorithm>
#include <numbers>

namespace Engine {
namespace {
// About 57.3. Angular speeds are degrees here and radians in Box2D, so 90 degrees per second goes
// in as about 1.571.
constexpr float DegreesPerRadian = 180 / std::numbers::pi_v<float>;
}

// Drops the body without reattaching colliders; that happens in ReleaseBody, during TearDown.
Rigidbody2D::~Rigidbody2D() { host.reset(); }

PhysicsBody& Rigidbody2D::Host() {
    if (!host) {
        PhysicsBody::Settings initial = settings;
        initial.enabled = simulated && GetGameObject() && GetGameObject()->ActiveInHierarchy();
        host = std::make_unique<PhysicsBody>(GetTransform(), this, initial);
        // Velocities set before the body existed take effect here.
        host->Body()->SetLinearVelocity(PhysicsWorld::ToB2(velocity));
        host->Body()->SetAngularVelocity(angularVelocity / DegreesPerRadian);
    }
    return *host;
}

void Rigidbody2D::Update(PhysicsBody::Settings changed) {
    // Whatever the caller passed for enabled is replaced, so it follows the simulated flag and the
    // object's active state. That is why OnEnable and OnDisable can pass the settings unchanged.
    changed.enabled = simulated && GetGameObject() && GetGameObject()->ActiveInHierarchy();
    settings = changed;
    if (host) host->Apply(changed);
}

void Rigidbody2D::Awake() {
    Behaviour::Awake();
    // Colliders that came first sit on bodies of their own: they move onto this one.
    for (Collider2D* collider : GetComponents<Collider2D>())
        if (collider->IsLive() && collider->Body() != host.get()) collider->Reattach();
}

void Rigidbody2D::OnEnable() { Update(settings); }
void Rigidbody2D::OnDisable() { Update(settings); }

void Rigidbody2D::TearDown() {
    Behaviour::TearDown();
    ReleaseBody();
}

void Rigidbody2D::ReleaseBody() {
    if (!host) return;
    // The collider list belongs to the host, so it is copied before the host is destroyed. Each
    // Ref is tested again before use.
    std::vector<Ref<Collider2D>> colliders(host->Colliders().begin(), host->Colliders().end());
    host.reset();
    // Without a rigid body the colliders stay in the world as static ones.
    for (auto& collider : colliders)
        if (collider && collider->IsActiveAndEnabled()) collider->Reattach();
}

void Rigidbody2D::SetBodyType(RigidbodyType2D value) {
    Change(&PhysicsBody::Settings::type, value);
}

void Rigidbody2D::SetSimulated(bool value) {
    simulated = value;
    Update(settings);
}

void Rigidbody2D::SetGravityScale(float value) {
    Change(&PhysicsBody::Settings::gravityScale, value);
}

float Rigidbody2D::Mass() const {
    // A stored mass above zero wins. Zero means the mass comes from Box2D, or reads as 0 while
    // there is no body.
    if (settings.mass > 0 || !host || !host->Body()) return settings.mass;
    return host->Body()->GetMass();
}

void Rigidbody2D::SetMass(float value) {
    // Negative masses become 0, which selects the computed mass: after SetMass(-2), Mass() reports
    // what Box2D has.
    Change(&PhysicsBody::Settings::mass, std::max(value, 0.0f));
    if (host && host->Body()) host->FixturesChanged();
}

void Rigidbody2D::SetFreezeRotation(bool value) {
    Change(&PhysicsBody::Settings::fixedRotation, value);
}

void Rigidbody2D::SetSleepingAllowed(bool value) {
    Change(&PhysicsBody::Settings::sleepingAllowed, value);
}

void Rigidbody2D::SetDrag(float value) {
    Change(&PhysicsBody::Settings::linearDamping, std::max(value, 0.0f));
}

void Rigidbody2D::SetAngularDrag(float value) {
    Change(&PhysicsBody::Settings::angularDamping, std::max(value, 0.0f));
}

Vector2 Rigidbody2D::Velocity() const {
    // The stored velocity is the last one set, not the last one simulated, so it is only the
    // answer without a body.
    return host && host->Body() ? PhysicsWorld::FromB2(host->Body()->GetLinearVelocity()) : velocity;
}

void Rigidbody2D::SetVelocity(Vector2 value) {
    velocity = value;
    if (host && host->Body()) host->Body()->SetLinearVelocity(PhysicsWorld::ToB2(value));
}

float Rigidbody2D::AngularVelocity() const {
    return host && host->Body() ? host->Body()->GetAngularVelocity() * DegreesPerRadian : angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity = degreesPerSecond;
    if (host && host->Body()) host->Body()->SetAngularVelocity(degreesPerSecond / DegreesPerRadian);
}

Vector2 Rigidbody2D::Position() const {
    if (host && host->Body()) return PhysicsWorld::FromB2(host->Body()->GetPosition());
    const Vector3 p = GetTransform().Position();
    return {p.x, p.y};
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    // Host() creates a missing body, so a force added early is not lost.
    b2Body* body = Host().Body();
    if (!body) return;
    // An impulse changes the velocity at once, a force acts over the next step. The true argument
    // wakes a sleeping body.
    if (mode == ForceMode2D::Impulse) body->ApplyLinearImpulseToCenter(PhysicsWorld::ToB2(force), true);
    else body->ApplyForceToCenter(PhysicsWorld::ToB2(force), true);
}

int Rigidbody2D::OverlapCollider(const ContactFilter2D& filter, std::vector<Collider2D*>& results) const {
    results.clear();
    if (!host) return 0;
    // Kept between calls: a body that overlaps every frame allocates nothing.
    thread_local std::vector<Collider2D*> found;
    // If one own collider overlaps X and Y and another overlaps Y, the result is X and Y, and the
    // count is 2.
    for (Collider2D* own : host->Colliders()) {
        own->OverlapCollider(filter, found);
        for (Collider2D* other : found)
            if (std::find(results.begin(), results.end(), other) == results.end()) results.push_back(other);
    }
    return static_cast<int>(results.size());
}

} // namespace Engine
