#pragma once
// The base of small popups: each popup type T keeps its component, set at creation, in a
// static Instance of its own.
#include "engine/base/ResettableStatic.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Kestro::Skyrondel::UI::Popups {

template <class T>
class Popup : public Engine::Behaviour {
public:
    // Null before a T was created or once it is gone.
    static T* Instance() { return Slot().Get(); }

    // Overrides call this first.
    void Awake() override {
        Behaviour::Awake();
        Slot() = dynamic_cast<T*>(this);
    }

private:
    static Engine::Ref<T>& Slot() {
        static Engine::ResettableStatic<Engine::Ref<T>> instance;
        return *instance;
    }
};

} // namespace Kestro::Skyrondel::UI::Popups
