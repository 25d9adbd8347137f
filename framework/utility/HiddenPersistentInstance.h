#pragma once
// The one component of a process-wide service that lives on a hidden object surviving scene
// loads: the slot's component while it exists, otherwise a new object of that name with a
// new component, which the slot then holds.
#include "core/extensions/ObjectExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/HideFlags.h"
#include "engine/scene/Ref.h"

namespace Kestro::Skyrondel::Utility {

template <class T>
T* HiddenPersistentInstance(Engine::Ref<T>& slot, const char* objectName) {
    if (!Engine::ObjectExtension::Exists(slot)) {
        Engine::GameObject* object = Engine::GameObject::Create(objectName);
        object->SetHideFlags(Engine::HideFlags::HideAndDontSave);
        Engine::Object::DontDestroyOnLoad(object);
        slot = object->AddComponent<T>();
    }
    return slot.Get();
}

} // namespace Kestro::Skyrondel::Utility
