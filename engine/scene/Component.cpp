/*
 * Passes a component's queries on to its owner and carries out the destruction of a single
 * component.
 */
#include "engine/scene/Component.h"

#include "engine/base/Console.h"
#include "engine/scene/GameObject.h"

namespace Engine {

Transform& Component::GetTransform() const { return owner->GetTransform(); }
const std::string& Component::Tag() const { return owner->Tag(); }
bool Component::CompareTag(std::string_view tag) const { return owner && owner->CompareTag(tag); }

void Component::DestroyNow() {
    if (!owner) {
        MarkDestroyed();
        return;
    }
    // The transform goes only with its object.
    if (&owner->GetTransform() == this) {
        Console::Report(ConsoleSeverity::Error, "Can't destroy the transform of '" + owner->Name() +
                                                    "'; destroy the game object instead.");
        return;
    }
    // Runs while the component is still attached, so its callbacks can reach the object and its
    // other components.
    TearDown();
    MarkDestroyed();
    owner->RemoveComponent(this);
}

} // namespace Engine
