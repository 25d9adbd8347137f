#pragma once
// Calls a handler interface's operation on an object's components:
//   ExecuteEvents::Execute(target, data, &IDragHandler::OnDrag)
// Execute calls every active, enabled component of the target that implements the
// interface; ExecuteHierarchy calls it on the nearest object, from the target up, that has
// one (bubbling). What a handler throws is logged and the others still run.
#include "engine/base/Console.h"
#include "engine/base/WalkSnapshot.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventHandlers.h"

namespace Engine::ExecuteEvents {

template <class Handler>
bool CanHandle(const GameObject& object) {
    if (!object.ActiveInHierarchy()) return false;
    for (const auto& component : object.Components()) {
        auto* behaviour = dynamic_cast<Behaviour*>(component.get());
        if (behaviour && behaviour->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.get())) return true;
    }
    return false;
}

// The target or its nearest ancestor that handles the interface; null when none.
template <class Handler>
GameObject* GetEventHandler(GameObject* target) {
    for (GameObject* object = target; object; object = object->Parent())
        if (CanHandle<Handler>(*object)) return object;
    return nullptr;
}

template <class Handler>
bool Execute(GameObject* target, UiEventData& data, void (Handler::*operation)(UiEventData&)) {
    if (!target || target->IsDestroyed() || !target->ActiveInHierarchy()) return false;
    bool handled = false;
    const WalkSnapshot snapshot(target->Components());
    for (const auto& component : snapshot) {
        auto* behaviour = dynamic_cast<Behaviour*>(component.get());
        auto* handler = dynamic_cast<Handler*>(component.get());
        if (!behaviour || !handler || !behaviour->IsActiveAndEnabled()) continue;
        handled = true;
        Console::Guard([&] { (handler->*operation)(data); });
    }
    return handled;
}

// Returns the object that handled the event, or null.
template <class Handler>
GameObject* ExecuteHierarchy(GameObject* target, UiEventData& data, void (Handler::*operation)(UiEventData&)) {
    GameObject* handler = GetEventHandler<Handler>(target);
    if (handler) Execute(handler, data, operation);
    return handler;
}

} // namespace Engine::ExecuteEvents
