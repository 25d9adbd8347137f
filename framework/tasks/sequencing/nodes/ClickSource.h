#pragma once
// What a click wait needs of a button: its click event (add and remove a listener) and its
// object's name. Any engine object with `Engine::Event<>& OnClick()` serves; the source
// holds it weakly, so a button destroyed first is simply no longer listened to.
#include "engine/base/Event.h"
#include "engine/base/Object.h"
#include "engine/scene/Ref.h"

#include <concepts>
#include <functional>
#include <memory>
#include <string>

namespace Kestro::Skyrondel::Utility::Tasks::Sequencing::Nodes {

template <class T>
concept ClickEventSource = std::derived_from<T, Engine::Object> && requires(T& button) {
    { button.OnClick() } -> std::same_as<Engine::Event<>&>;
};

class ClickSource {
public:
    ClickSource() = default;
    template <ClickEventSource T>
    ClickSource(T* button) : object(button) {
        Engine::Ref<T> ref(button);
        event = [ref]() -> Engine::Event<>* { return ref ? &ref->OnClick() : nullptr; };
    }

    // The token of the listener added, or 0 when the button is gone.
    Engine::EventToken AddListener(std::function<void()> listener) const {
        Engine::Event<>* clicks = event ? event() : nullptr;
        return clicks ? clicks->Add(std::move(listener)) : 0;
    }
    void RemoveListener(Engine::EventToken token) const {
        if (Engine::Event<>* clicks = event ? event() : nullptr) clicks->Remove(token);
    }
    // The button object's name; "null" once it is gone.
    std::string Name() const { return object ? object->Name() : std::string("null"); }

private:
    Engine::Ref<Engine::Object> object;
    std::function<Engine::Event<>*()> event;
};

} // namespace Kestro::Skyrondel::Utility::Tasks::Sequencing::Nodes
