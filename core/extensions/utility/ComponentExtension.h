#pragma once
// Liveness tests and component lookups on a component or a scene object. The component
// forms act on the component's object, so both forms answer alike. A null source throws
// NullReferenceException; nothing found gives null, false or an empty list.
#include "core/extensions/ObjectExtension.h"
#include "engine/base/Exceptions.h"
#include "engine/reflection/TypeInfo.h"
#include "engine/scene/GameObject.h"

#include <string_view>
#include <vector>

namespace Kestro::Skyrondel::Utility::Extensions {

class ComponentExtension {
public:
    static bool IsNullOrDestroyed(const Engine::Object* source) { return !Exists(source); }
    static bool Exists(const Engine::Object* source) { return Engine::ObjectExtension::Exists(source); }
    template <class T>
    static bool IsNullOrDestroyed(const Engine::Ref<T>& source) {
        return source.IsNullOrDestroyed();
    }
    template <class T>
    static bool Exists(const Engine::Ref<T>& source) {
        return source.Exists();
    }

    // A component of the run-time type (a registered class or interface).
    static bool HasComponent(const Engine::Component* source, const Engine::TypeInfo* type) {
        return HasComponent(ObjectOf(source), type);
    }
    static bool HasComponent(const Engine::GameObject* source, const Engine::TypeInfo* type);

    template <class T>
    static bool HasComponent(const Engine::Component* source) {
        return HasComponent<T>(ObjectOf(source));
    }
    template <class T>
    static bool HasComponent(const Engine::GameObject* source) {
        return Checked(source)->template GetComponent<T>() != nullptr;
    }

    template <class T>
    static bool TryGetComponent(const Engine::Component* source, T*& component) {
        return TryGetComponent<T>(ObjectOf(source), component);
    }
    template <class T>
    static bool TryGetComponent(const Engine::GameObject* source, T*& component) {
        component = Checked(source)->template GetComponent<T>();
        return component != nullptr;
    }

    template <class T>
    static T* GetComponentInterface(const Engine::Component* source) {
        return GetComponentInterface<T>(ObjectOf(source));
    }
    template <class T>
    static T* GetComponentInterface(const Engine::GameObject* source) {
        return Checked(source)->template GetComponent<T>();
    }
    template <class T>
    static std::vector<T*> GetComponentsInterface(const Engine::Component* source) {
        return GetComponentsInterface<T>(ObjectOf(source));
    }
    template <class T>
    static std::vector<T*> GetComponentsInterface(const Engine::GameObject* source) {
        return Checked(source)->template GetComponents<T>();
    }
    // The object and its active descendants, depth first.
    template <class T>
    static std::vector<T*> GetComponentsInterfaceInChildren(const Engine::Component* source) {
        return GetComponentsInterfaceInChildren<T>(ObjectOf(source));
    }
    template <class T>
    static std::vector<T*> GetComponentsInterfaceInChildren(const Engine::GameObject* source) {
        return Checked(source)->template GetComponentsInChildren<T>(false);
    }

    // The first T on the object or a descendant whose object's name is exactly `name`.
    template <class T>
    static T* GetComponentInChildrenWithName(const Engine::GameObject* source, std::string_view name,
                                             bool includeInactive) {
        for (T* candidate : Checked(source)->template GetComponentsInChildren<T>(includeInactive))
            if (AsComponent(candidate)->GetGameObject()->Name() == name) return candidate;
        return nullptr;
    }
    template <class T>
    static T* GetComponentInChildrenWithName(const Engine::Component* source, std::string_view name) {
        return GetComponentInChildrenWithName<T>(ObjectOf(source), name, false);
    }

    // Below the object only: each child's subtree in turn, lower index first.
    template <class T>
    static T* GetComponentExclusivelyInChildren(const Engine::Component* source) {
        return GetComponentExclusivelyInChildren<T>(ObjectOf(source));
    }
    template <class T>
    static T* GetComponentExclusivelyInChildren(const Engine::GameObject* source) {
        for (const auto& child : Checked(source)->Children())
            if (T* found = child->template GetComponentInChildren<T>(false)) return found;
        return nullptr;
    }
    // The parent, grandparent and so on; the object itself excluded.
    template <class T>
    static T* GetComponentExclusivelyInParents(const Engine::Component* source) {
        return GetComponentExclusivelyInParents<T>(ObjectOf(source));
    }
    template <class T>
    static T* GetComponentExclusivelyInParents(const Engine::GameObject* source) {
        for (const Engine::GameObject* parent = Checked(source)->Parent(); parent; parent = parent->Parent())
            if (T* found = parent->template GetComponent<T>()) return found;
        return nullptr;
    }

    static const Engine::GameObject* ObjectOf(const Engine::Component* source);
    static const Engine::GameObject* Checked(const Engine::GameObject* source);

private:
    template <class T>
    static const Engine::Component* AsComponent(T* candidate) {
        return dynamic_cast<const Engine::Component*>(candidate);
    }
};

} // namespace Kestro::Skyrondel::Utility::Extensions
