/*
 * Copies a tree in two passes inside a temporary scene. CopyTree builds the objects and loose
 * components and records which copy stands for which original; CopyFieldsAndAttach then fills in
 * the values and attaches the components. The second pass waits for the whole tree because a field
 * may refer to an object that is copied later. CopyInto finally moves the root to its real scene,
 * places it and releases the held Awake calls.
 */
#include "engine/scene/ObjectCopy.h"

#include "engine/base/Exceptions.h"
#include "engine/reflection/BoxTraits.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/AwakeScope.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <functional>
#include <unordered_map>

namespace Engine {
namespace {
// Holds the new component by shared pointer because no object owns it until the second pass
// attaches it.
struct CopiedComponent {
    const Component* original;
    std::shared_ptr<Component> copy;
    const TypeInfo* type;
};

class TreeCopier {
public:
    explicit TreeCopier(Scene& staging) : staging(staging) {}

    GameObject* CopyTree(const GameObject& original, GameObject* parent) {
        auto kind = original.GetRectTransform() ? GameObject::TransformKind::Rect : GameObject::TransformKind::Plain;
        GameObject* copy = GameObject::CreateIn(staging, original.Name(), kind);
        // The local values are not yet copied here, so there is no world position worth keeping.
        if (parent) copy->SetParent(parent, false);
        copy->SetTag(original.Tag());
        copy->SetLayer(original.Layer());
        copy->SetHideFlags(original.GetHideFlags());
        CopyTransform(original.GetTransform(), copy->GetTransform());
        copies[&original] = copy;
        // The transform is entered by hand because the loop below skips it: CreateIn has already
        // made one, and attaching a second would throw.
        copies[&original.GetTransform()] = &copy->GetTransform();
        for (const auto& component : original.Components()) {
            if (component.get() == &original.GetTransform()) continue;
            const TypeInfo* type = TypeRegistry::Instance().Find(std::type_index(typeid(*component)));
            if (!type || !type->IsRegistered() || !type->CanCreate())
                throw NotSupportedException("The component '" + DemangledName(std::type_index(typeid(*component))) + "' of '" +
                                            original.Name() + "' is not a registered type and cannot be copied.");
            auto made = std::dynamic_pointer_cast<Component>(type->CreateInstance().As<std::shared_ptr<Object>>());
            copies[component.get()] = made.get();
            components.push_back({component.get(), made, type});
        }
        for (const auto& child : original.Children()) CopyTree(*child, copy);
        // Set before any component is attached, so the second pass attaches to objects already in
        // their final active state.
        copy->SetActive(original.ActiveSelf());
        return copy;
    }

    // Fields first, then attaching, so Awake (deferred by the caller) sees copied values.
    void CopyFieldsAndAttach() {
        const auto flags = BindingFlags::Instance | BindingFlags::Public | BindingFlags::NonPublic;
        for (const CopiedComponent& entry : components) {
            Box source = Box::EngineObject(const_cast<Component*>(entry.original)->shared_from_this());
            Box target = Box::EngineObject(entry.copy);
            // Private fields are included by the flags; those that cannot be written keep what the
            // new component's construction gave them.
            for (const FieldInfo* field : entry.type->GetFields(flags))
                if (field->CanWrite()) field->SetValue(target, Remapped(field->GetValue(source)));
            // Properties follow the fields, so a setter runs on a component whose fields are
            // already filled. Indexed ones are skipped, having no single value to copy.
            for (const PropertyInfo* property : entry.type->GetProperties(flags))
                if (property->CanRead() && property->CanWrite() && property->IndexParameters().empty())
                    property->SetValue(target, Remapped(property->GetValue(source)));
            // The cast holds because the key is a GameObject, and CopyTree stores only its
            // GameObject copy under such a key.
            GameObject* owner = static_cast<GameObject*>(copies.at(entry.original->GetGameObject()));
            owner->AddComponent(entry.copy);
            auto originalBehaviour = dynamic_cast<const Behaviour*>(entry.original);
            if (auto behaviour = dynamic_cast<Behaviour*>(entry.copy.get()); behaviour && originalBehaviour)
                behaviour->SetEnabled(originalBehaviour->Enabled());
        }
    }

private:
    // A rect's local position depends on its parent's size, so the anchored position is copied
    // instead. With an anchored x of 10 and an anchor reference of 50, the original's local x is
    // 60; writing 60 to a staged root, whose reference is 0, would make its anchored x 60.
    static void CopyTransform(const Transform& from, Transform& to) {
        to.SetLocalRotation(from.LocalRotation());
        to.SetLocalScale(from.LocalScale());
        auto fromRect = dynamic_cast<const RectTransform*>(&from);
        auto toRect = dynamic_cast<RectTransform*>(&to);
        if (fromRect && toRect) {
            toRect->SetAnchorMin(fromRect->AnchorMin());
            toRect->SetAnchorMax(fromRect->AnchorMax());
            toRect->SetPivot(fromRect->Pivot());
            toRect->SetSizeDelta(fromRect->SizeDelta());
            toRect->SetAnchoredPosition(fromRect->AnchoredPosition());
            // Only z is new here: x and y are read back from the copy, which leaves the anchored
            // position as just set, apart from rounding.
            toRect->SetLocalPosition({toRect->LocalPosition().x, toRect->LocalPosition().y, from.LocalPosition().z});
        } else {
            to.SetLocalPosition(from.LocalPosition());
        }
    }

    // References to objects outside the tree find no entry and keep pointing to the original
    // target, and a null reference stays null.
    Box Remapped(const Box& value) const {
        if (value.GetKind() != Box::Kind::EngineObject) return value;
        auto it = copies.find(value.Get<std::shared_ptr<Object>>().get());
        return it == copies.end() ? value : Box::EngineObject(it->second->shared_from_this());
    }

    Scene& staging;
    std::unordered_map<const Object*, Object*> copies;
    std::vector<CopiedComponent> components;
};

GameObject* CopyInto(const GameObject& original, Transform* parent, const std::function<void(GameObject&)>& place) {
    // Declared before the staging scene so that it is destroyed after it: if copying throws, the
    // staged tree goes while Awake is still held back.
    AwakeScope awakening;
    Scene staging("Copy");
    TreeCopier copier(staging);
    GameObject* root = copier.CopyTree(original, nullptr);
    copier.CopyFieldsAndAttach();
    // A given parent must belong to a scene, since its scene pointer is dereferenced unchecked.
    Scene& home = parent ? *parent->GetGameObject()->GetScene() : SceneManager::ActiveScene();
    // The copy becomes a root of the target scene even when it has a parent; the place callback
    // then moves it under that parent.
    home.AddRoot(staging.TakeRoot(root));
    place(*root);
    // Released only after placing, so Awake sees the final parent and position.
    awakening.Release();
    return root;
}
} // namespace

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    return CopyInto(original, parent, [parent](GameObject& copy) {
        if (parent) copy.SetParent(parent->GetGameObject(), false);
    });
}

GameObject* Instantiate(const GameObject& original, Transform* parent, Vector3 position, Quaternion rotation) {
    return CopyInto(original, parent, [=](GameObject& copy) {
        // Parenting comes first because the position is in world space. Under an unrotated,
        // unscaled parent at x 10, setting x 5 before parenting would keep 5 as the local value
        // and end at world x 15.
        if (parent) copy.SetParent(parent->GetGameObject(), false);
        copy.GetTransform().SetPosition(position);
        copy.GetTransform().SetRotation(rotation);
    });
}

} // namespace Engine
