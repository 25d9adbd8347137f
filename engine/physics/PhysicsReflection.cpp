// The physics components as scene descriptions declare them.
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ContactFilter2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSettings2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

// PhysicsBody.cpp switches over the same three values when it picks a Box2D type; a new value
// needs a name here and a case there, or it ends up as a static body.
ENGINE_REFLECT(Engine::RigidbodyType2D, "Engine.RigidbodyType2D", Engine::ModuleNames::Engine) {
    using Engine::RigidbodyType2D;
    type.Value("Dynamic", RigidbodyType2D::Dynamic)
        .Value("Kinematic", RigidbodyType2D::Kinematic)
        .Value("Static", RigidbodyType2D::Static);
}

// Registered as plain data: each name is tied to a member pointer, so no setter runs when one is
// written.
ENGINE_REFLECT(Engine::ContactFilter2D, "Engine.ContactFilter2D", Engine::ModuleNames::Engine) {
    type.Struct()
        .Field("useLayerMask", &Engine::ContactFilter2D::useLayerMask)
        .Field("layerMask", &Engine::ContactFilter2D::layerMask)
        .Field("useTriggers", &Engine::ContactFilter2D::useTriggers);
}

ENGINE_REFLECT(Engine::Rigidbody2D, "Engine.Rigidbody2D", Engine::ModuleNames::Engine) {
    using Engine::Rigidbody2D;
    // Each name is paired with a getter and a setter, unlike the bare members of ContactFilter2D,
    // so a written value goes through Rigidbody2D's own code.
    type.Base<Engine::Behaviour>()
        .Property("bodyType", &Rigidbody2D::BodyType, &Rigidbody2D::SetBodyType)
        .Property("simulated", &Rigidbody2D::Simulated, &Rigidbody2D::SetSimulated)
        .Property("gravityScale", &Rigidbody2D::GravityScale, &Rigidbody2D::SetGravityScale)
        .Property("mass", &Rigidbody2D::Mass, &Rigidbody2D::SetMass)
        .Property("freezeRotation", &Rigidbody2D::FreezeRotation, &Rigidbody2D::SetFreezeRotation)
        .Property("sleepingAllowed", &Rigidbody2D::SleepingAllowed, &Rigidbody2D::SetSleepingAllowed)
        .Property("drag", &Rigidbody2D::Drag, &Rigidbody2D::SetDrag)
        .Property("angularDrag", &Rigidbody2D::AngularDrag, &Rigidbody2D::SetAngularDrag)
        .Property("velocity", &Rigidbody2D::Velocity, &Rigidbody2D::SetVelocity);
}

// Holds what circles and boxes have in common; both name this type as their base below and add
// just their own measure.
ENGINE_REFLECT(Engine::Collider2D, "Engine.Collider2D", Engine::ModuleNames::Engine) {
    using Engine::Collider2D;
    type.Base<Engine::Behaviour>()
        .Property("isTrigger", &Collider2D::IsTrigger, &Collider2D::SetTrigger)
        .Property("offset", &Collider2D::Offset, &Collider2D::SetOffset)
        .Property("friction", &Collider2D::Friction, &Collider2D::SetFriction)
        .Property("bounciness", &Collider2D::Bounciness, &Collider2D::SetBounciness)
        .Property("bounceThreshold", &Collider2D::BounceThreshold, &Collider2D::SetBounceThreshold)
        .Property("density", &Collider2D::Density, &Collider2D::SetDensity);
}

ENGINE_REFLECT(Engine::CircleCollider2D, "Engine.CircleCollider2D", Engine::ModuleNames::Engine) {
    type.Base<Engine::Collider2D>().Property("radius", &Engine::CircleCollider2D::Radius,
                                             &Engine::CircleCollider2D::SetRadius);
}

ENGINE_REFLECT(Engine::BoxCollider2D, "Engine.BoxCollider2D", Engine::ModuleNames::Engine) {
    type.Base<Engine::Collider2D>().Property("size", &Engine::BoxCollider2D::Size, &Engine::BoxCollider2D::SetSize);
}

// The gravity member is bare, so writing it does not reach the world by itself; Awake passes it
// on.
ENGINE_REFLECT(Engine::PhysicsSettings2D, "Engine.PhysicsSettings2D", Engine::ModuleNames::Engine) {
    type.Base<Engine::Behaviour>().Field("gravity", &Engine::PhysicsSettings2D::gravity);
}

namespace Engine {
// Gravity must be filled in before this runs, since a later write to the member is not passed on.
// It applies to the world as a whole, so with two such components the one that awakes last
// decides. Left untouched, it is (0, -9.81).
void PhysicsSettings2D::Awake() {
    Behaviour::Awake();
    Physics2D::SetGravity(gravity);
}
} // namespace Engine
