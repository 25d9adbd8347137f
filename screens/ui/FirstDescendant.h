#pragma once
// The first component of a kind among an object's descendants (inactive ones included),
// leaving out the object's own: a panel's background on the object itself is not the
// picture inside it.
#include "engine/scene/GameObject.h"

namespace Kestro::Skyrondel::UI {

template <class T>
T* FirstDescendant(const Engine::GameObject& object) {
    for (T* found : object.GetComponentsInChildren<T>(true))
        if (found->GetGameObject() != &object) return found;
    return nullptr;
}

} // namespace Kestro::Skyrondel::UI
