#pragma once
// A part attached to a GameObject. The object owns its components; a component reads its
// object's name and tag, and its lookups act on its object.
#include "engine/base/Object.h"
#include "engine/reflection/ComponentKind.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;
class Transform;

// The kinds of component that the frame's walks look for. A component says which it is,
// and its object keeps the union over its components, so a walk passes objects without
// the kind at once and finds the component without casting.
namespace WalkKind {
constexpr std::uint32_t Canvas = 1u << 0;
constexpr std::uint32_t CanvasGroup = 1u << 1;
constexpr std::uint32_t RectMask = 1u << 2;
constexpr std::uint32_t Graphic = 1u << 3;
constexpr std::uint32_t Camera = 1u << 4;
constexpr std::uint32_t WorldRenderer = 1u << 5;
} // namespace WalkKind

class Component : public Object {
public:
    GameObject* GetGameObject() const { return owner; }
    Transform& GetTransform() const;
    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const;

    // Lookups on this component's object (defined in GameObject.h).
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // The WalkKind bits of this component's class; fixed for its lifetime.
    virtual std::uint32_t WalkKinds() const { return 0; }

protected:
    void DestroyNow() override;
    // Destruction work of a kind beyond removal from its object (disable, callbacks).
    virtual void TearDown() {}

private:
    friend class GameObject;
    GameObject* owner = nullptr;
};

template <class T>
struct IsComponentKind<T, std::enable_if_t<std::is_base_of_v<Component, T>>> : std::true_type {};

} // namespace Engine
