#pragma once
// The base of a manager that is a scene component: it registers itself when created
// (Awake), and Instance searches the loaded scenes when the slot holds nothing usable. The
// property never creates one, and a second instance is neither refused nor reported.
#include "core/extensions/utility/ComponentExtension.h"
#include "engine/base/ResettableStatic.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Find.h"
#include "engine/scene/Ref.h"

#include <type_traits>

namespace Kestro::Skyrondel::Utility::Singletons {

template <class T>
class SingletonBehaviour : public Engine::Behaviour {
public:
    // The registered component; when that is null or destroyed, the first active T found in
    // the loaded scenes (stored even when null).
    static T* Instance() {
        static_assert(std::is_base_of_v<SingletonBehaviour<T>, T>, "T must derive from SingletonBehaviour<T>");
        auto& slot = Slot();
        if (Extensions::ComponentExtension::IsNullOrDestroyed(slot)) slot = Engine::FindObjectOfType<T>();
        return slot.Get();
    }

    // Subclasses that override it call this first.
    void Awake() override { Slot() = static_cast<T*>(this); }

private:
    static Engine::Ref<T>& Slot() {
        static Engine::ResettableStatic<Engine::Ref<T>> instance;
        return *instance;
    }
};

} // namespace Kestro::Skyrondel::Utility::Singletons
