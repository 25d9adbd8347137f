/*
 * Answers questions about the other side of a contact through its collider, giving null or an
 * empty tag when there is no such collider.
 */
#include "engine/physics/Collision2D.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"

namespace Engine {

GameObject* Collision2D::GetGameObject() const { return collider ? collider->GetGameObject() : nullptr; }

Transform* Collision2D::GetTransform() const { return collider ? &collider->GetTransform() : nullptr; }

const std::string& Collision2D::OtherTag() const {
    static const std::string none;
    return collider ? collider->Tag() : none;
}

} // namespace Engine
