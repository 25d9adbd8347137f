/*
 * Copies a scene object beside the original, and sets the active flag through a subtree by
 * recursion, each parent before its children.
 */
#include "core/extensions/utility/SceneObjectExtension.h"

#include "core/extensions/ObjectExtension.h"
#include "core/extensions/utility/ComponentExtension.h"
#include "engine/scene/ObjectCopy.h"

namespace Kestro::Skyrondel::Utility::Extensions {

Engine::GameObject* SceneObjectExtension::Clone(const Engine::GameObject* object) {
    // Turns destroyed objects away before their transform is read.
    if (Engine::ObjectExtension::IsNullOrDestroyed(object)) return nullptr;
    Engine::Transform* parent = object->GetTransform().Parent();
    Engine::Quaternion rotation = object->GetTransform().Rotation();
    Engine::Vector3 position = object->GetTransform().Position();
    return Engine::Instantiate(*object, parent, position, rotation);
}

void SceneObjectExtension::SetActiveWithChildren(Engine::GameObject* object, bool active) {
    // Called for its exception: a null object throws NullReferenceException here, before anything
    // is changed.
    ComponentExtension::Checked(object);
    object->SetActive(active);
    // The count is read afresh each time: activation callbacks may change the children.
    for (std::size_t i = 0; i < object->ChildCount(); ++i) SetActiveWithChildren(object->GetChild(i), active);
}

} // namespace Kestro::Skyrondel::Utility::Extensions
