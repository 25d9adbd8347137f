#pragma once
// Field listing by type and copying a component onto another object through the
// reflection registry.
#include "engine/reflection/TypeInfo.h"
#include "engine/scene/GameObject.h"

#include <vector>

namespace Kestro::Extensions {

class ComponentExtension {
public:
    // The public fields of the type (static ones included), then those of its base, and so
    // on; empty for a null type.
    static std::vector<const Engine::FieldInfo*> GetAllFields(const Engine::TypeInfo* type);

    // Adds a new component of the source's run-time class to the destination and copies
    // every field GetAllFields lists for that class; the new component as a T, or null when
    // it is not one. A failing field copy ends the copy and propagates.
    template <class T>
    static T* CopyComponent(const Engine::Component* source, Engine::GameObject* destination) {
        return dynamic_cast<T*>(CopyComponentOfRuntimeType(source, destination));
    }

    static Engine::Component* CopyComponentOfRuntimeType(const Engine::Component* source,
                                                         Engine::GameObject* destination);
};

} // namespace Kestro::Extensions
