#pragma once
// A scene object: name, tag, layer, active flag, hide flags, a transform (plain or rect),
// its components in the order they were added, and ordered children that it owns. Roots
// belong to a scene. Lookups return raw pointers valid for the current call; keep a Ref
// for longer.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Component.h"
#include "engine/scene/HideFlags.h"
#include "engine/scene/Transform.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class RectTransform;
class Scene;

class GameObject final : public Object {
public:
    enum class TransformKind { Plain, Rect };

    // A new root object in the active scene; its components' Awake runs as they are added.
    static GameObject* Create(std::string name = "New Game Object", TransformKind kind = TransformKind::Plain);
    // A new root object in the given scene.
    static GameObject* CreateIn(Scene& scene, std::string name, TransformKind kind = TransformKind::Plain);
    // Use Create; public for the engine's own construction only.
    GameObject(std::string name, TransformKind kind);

    Transform& GetTransform() const { return *transform; }
    // The rect transform, or null for a plain one.
    RectTransform* GetRectTransform() const { return rectTransform; }
    Scene* GetScene() const;

    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    bool CompareTag(std::string_view value) const { return tag == value; }
    int Layer() const { return layer; }
    // Layers are 0 to 31; throws ArgumentOutOfRangeException otherwise.
    void SetLayer(int value);
    HideFlags GetHideFlags() const { return hideFlags; }
    void SetHideFlags(HideFlags value) { hideFlags = value; }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        AddComponent(std::shared_ptr<Component>(std::move(component)));
        return raw;
    }
    // Attaches a component made elsewhere (the factory by type name). Throws
    // InvalidOperationException for a second transform or a component already attached.
    Component* AddComponent(std::shared_ptr<Component> component);
    const std::vector<std::shared_ptr<Component>>& Components() const { return components; }
    // The union of the WalkKind bits of the components.
    std::uint32_t WalkKinds() const { return walkKinds; }
    // The first component of that walk kind (of class T) that is active and enabled; null
    // when none. No cast: a kind belongs to one class and its subclasses.
    template <class T>
    T* EnabledOfKind(std::uint32_t kind) const {
        if (!(walkKinds & kind)) return nullptr;
        for (const auto& component : components)
            if (component->WalkKinds() & kind)
                if (T* match = static_cast<T*>(component.get()); match->IsActiveAndEnabled()) return match;
        return nullptr;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& component : components)
            if (auto match = dynamic_cast<T*>(component.get())) return match;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components)
            if (auto match = dynamic_cast<T*>(component.get())) found.push_back(match);
        return found;
    }
    // Self first, then depth first in child order; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        WalkDepthFirst(includeInactive, [&](const GameObject& object) {
            found = object.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        WalkDepthFirst(includeInactive, [&](const GameObject& object) {
            for (T* match : object.GetComponents<T>()) found.push_back(match);
            return true;
        });
        return found;
    }
    // Self first, then each ancestor.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* object = this; object; object = object->parent)
            if (auto match = object->GetComponent<T>()) return match;
        return nullptr;
    }

    GameObject* Parent() const { return parent; }
    std::size_t ChildCount() const { return children.size(); }
    GameObject* GetChild(std::size_t index) const;
    const std::vector<std::shared_ptr<GameObject>>& Children() const { return children; }
    GameObject* Root() const;
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // A descendant by a path of names "a/b"; null when none.
    GameObject* FindChild(std::string_view path) const;
    // The names from the root down, joined by "/".
    std::string Path() const;

    // An active object in the loaded scenes by name, or by path "Root/Child"; null when none.
    static GameObject* Find(std::string_view nameOrPath);

    // Calls the callback on each behaviour of this object, over a copy of the list.
    void ForEachBehaviour(const std::function<void(Behaviour&)>& callback) const;
    // Visits this object and its descendants depth first while visit returns true.
    void WalkDepthFirst(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const;

protected:
    void DestroyNow() override;
    void OnDestroyRequested() override;
    void MoveToPersistentScene() override;

private:
    friend class Component;
    friend class Scene;

    std::shared_ptr<GameObject> DetachFromContainer();
    void RefreshActiveInHierarchy();
    void RemoveComponent(Component* component);
    void TearDownTree();
    bool WalkFrom(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const;

    std::string tag = "Untagged";
    int layer = 0;
    HideFlags hideFlags = HideFlags::None;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    std::uint32_t walkKinds = 0;
    Transform* transform = nullptr;
    RectTransform* rectTransform = nullptr; // the same object as transform, when it is one
    std::vector<std::shared_ptr<Component>> components;
    GameObject* parent = nullptr;
    std::vector<std::shared_ptr<GameObject>> children;
    Scene* scene = nullptr; // roots only
};

template <class T>
T* Component::GetComponent() const {
    return owner ? owner->GetComponent<T>() : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return owner ? owner->GetComponents<T>() : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner ? owner->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return owner ? owner->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner ? owner->GetComponentInParent<T>() : nullptr;
}

} // namespace Engine
