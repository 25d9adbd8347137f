#pragma once
// A developer control: a click reads the text of its input field as a whole number and
// drops it. It changes nothing in the game; a text that is no number fails the click (the
// event system logs the failure).
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace Engine {
class InputField;
}

class levelchanger : public Engine::Behaviour, public Engine::IPointerClickHandler {
public:
    // Throws FormatException for a text that is no whole number.
    void OnPointerClick(Engine::UiEventData& data) override;

    Engine::Ref<Engine::InputField> inputField;
};
