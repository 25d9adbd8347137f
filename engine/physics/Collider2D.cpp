/*
 * Ties a collider component to its Box2D fixture and answers nearest-point and overlap questions
 * from it. Attach picks the host body and makes the fixture, and Detach undoes this. The fixture
 * and attached pointers are set and cleared together, so a null fixture means the collider is not
 * in the world, and setters then just store their value for the next Attach. With a fixture,
 * changes are written straight into it, and those to shape, sensor state or density are also
 * reported to the body.
 */
#include "engine/physics/Collider2D.h"

#include "engine/physics/ContactEvents.h"
#include "engine/physics/ContactFilter2D.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Collider2D::~Collider2D() {
    // Must come before ownBody is released, because the host it calls may be that very body.
    Detach();
    ownBody.reset();
    ContactEvents::ForgetCollider(InstanceId());
}

bool ContactFilter2D::Accepts(const Collider2D& collider) const {
    if (!useTriggers && collider.IsTrigger()) return false;
    // Each bit of the mask stands for one layer: mask 5 accepts layers 0 and 2 but not 1.
    return !useLayerMask || (layerMask & (1 << collider.Layer())) != 0;
}

int Collider2D::Layer() const { return GetGameObject() ? GetGameObject()->Layer() : 0; }

Rigidbody2D* Collider2D::AttachedRigidbody() const { return attached ? attached->Rigidbody() : nullptr; }

Vector2 Collider2D::WorldScale() const {
    const Vector3 scale = GetTransform().LossyScale();
    return {scale.x, scale.y};
}

void Collider2D::OnEnable() {
    Behaviour::OnEnable();
    Attach();
}

void Collider2D::OnDisable() {
    Detach();
    Behaviour::OnDisable();
}

void Collider2D::Attach() {
    if (fixture || IsDestroyed()) return;
    PhysicsBody* host = nullptr;
    // A rigidbody already marked destroyed does not count as host, so the collider falls back to a
    // body of its own. That body is kept across detaching and dropped once a usable rigidbody
    // hosts the fixture.
    if (auto* rigidbody = GetComponent<Rigidbody2D>(); rigidbody && !rigidbody->IsDestroyed()) {
        host = &rigidbody->Host();
        ownBody.reset();
    } else {
        if (!ownBody) ownBody = std::make_unique<PhysicsBody>(GetTransform(), nullptr, PhysicsBody::Settings{});
        host = ownBody.get();
    }
    lastScale = WorldScale();
    FillShape(Prototype(), lastScale);
    b2FixtureDef definition;
    definition.shape = &Prototype();
    definition.friction = friction;
    definition.restitution = bounciness;
    definition.restitutionThreshold = bounceThreshold;
    definition.density = density;
    definition.isSensor = isTrigger;
    // Lets a query get from a fixture back to its collider; OverlapCollider casts this pointer
    // back.
    definition.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fixture = host->AddFixture(*this, definition);
    attached = fixture ? host : nullptr;
}

void Collider2D::Detach() {
    if (!attached) return;
    PhysicsBody* host = attached;
    b2Fixture* removed = fixture;
    // Cleared before the host is called, so the collider already reads as not live while its
    // fixture is being removed.
    attached = nullptr;
    fixture = nullptr;
    host->RemoveFixture(*this, removed);
}

// Makes the choice of host body anew; a collider that is not active and enabled ends up detached.
void Collider2D::Reattach() {
    Detach();
    if (IsActiveAndEnabled()) Attach();
}

// Forgets the pointers without asking the body to remove anything, so a later Detach does nothing
// and Attach can start afresh.
void Collider2D::BodyGone() {
    attached = nullptr;
    fixture = nullptr;
}

void Collider2D::SyncSize() {
    if (!fixture) return;
    const Vector2 scale = WorldScale();
    // An unchanged scale leaves the shape alone and spares the body a needless notice.
    if (scale == lastScale) return;
    lastScale = scale;
    FillShape(*fixture->GetShape(), scale);
    attached->FixturesChanged();
}

void Collider2D::ShapeChanged() {
    if (!fixture) return;
    lastScale = WorldScale();
    FillShape(*fixture->GetShape(), lastScale);
    attached->FixturesChanged();
}

void Collider2D::SetTrigger(bool value) {
    isTrigger = value;
    if (!fixture) return;
    fixture->SetSensor(value);
    attached->FixturesChanged();
}

void Collider2D::SetOffset(Vector2 value) {
    offset = value;
    ShapeChanged();
}

void Collider2D::SetFriction(float value) {
    friction = std::max(value, 0.0f);
    if (fixture) fixture->SetFriction(friction);
}

void Collider2D::SetBounciness(float value) {
    bounciness = std::max(value, 0.0f);
    if (fixture) fixture->SetRestitution(bounciness);
}

void Collider2D::SetBounceThreshold(float value) {
    bounceThreshold = std::max(value, 0.0f);
    if (fixture) fixture->SetRestitutionThreshold(bounceThreshold);
}

void Collider2D::SetDensity(float value) {
    density = std::max(value, 0.0f);
    if (!fixture) return;
    fixture->SetDensity(density);
    attached->FixturesChanged();
}

Vector2 Collider2D::ClosestPoint(Vector2 position) const {
    if (!fixture) return position;
    b2DistanceInput input;
    input.proxyA.Set(fixture->GetShape(), 0);
    const b2Vec2 point = PhysicsWorld::ToB2(position);
    input.proxyB.Set(&point, 1, 0);
    input.transformA = fixture->GetBody()->GetTransform();
    input.transformB.SetIdentity();
    // Counts the shape's radius, so the answer for a circle lies on its rim and not at its centre.
    input.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    // The distance is 0 when the position lies inside or on the shape, and the position itself is
    // then the answer.
    return output.distance > 0 ? PhysicsWorld::FromB2(output.pointA) : position;
}

int Collider2D::OverlapCollider(const ContactFilter2D& filter, std::vector<Collider2D*>& results) const {
    results.clear();
    b2World* world = PhysicsWorld::Existing();
    if (!fixture || !world) return 0;
    PhysicsWorld::PushTransforms();
    const b2Body* ownBodyInWorld = fixture->GetBody();
    const b2Transform& ownTransform = ownBodyInWorld->GetTransform();
    struct Query : b2QueryCallback {
        const b2Fixture* self = nullptr;
        const b2Transform* selfTransform = nullptr;
        const ContactFilter2D* filter = nullptr;
        std::vector<Collider2D*>* results = nullptr;
        bool ReportFixture(b2Fixture* other) override {
            // Skips this collider and any others on the same body; returning true keeps the query
            // going.
            if (other->GetBody() == self->GetBody()) return true;
            auto* collider = reinterpret_cast<Collider2D*>(other->GetUserData().pointer);
            if (!collider || !filter->Accepts(*collider)) return true;
            if (std::find(results->begin(), results->end(), collider) != results->end()) return true;
            // The world query compares bounding boxes only, so the exact shapes are tested here:
            // two circles set diagonally can have overlapping boxes without touching.
            if (b2TestOverlap(self->GetShape(), 0, other->GetShape(), 0, *selfTransform, other->GetBody()->GetTransform()))
                results->push_back(collider);
            return true;
        }
    } query;
    query.self = fixture;
    query.selfTransform = &ownTransform;
    query.filter = &filter;
    query.results = &results;
    b2AABB box;
    fixture->GetShape()->ComputeAABB(&box, ownTransform, 0);
    world->QueryAABB(&query, box);
    return static_cast<int>(results.size());
}

} // namespace Engine
