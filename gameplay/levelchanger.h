#pragma once
// A developer control: a click reads the text of its input field as a whole number and
// drops it. It changes nothing in the game; a text that is no number fails the click.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Text;
}

class levelchanger : public Engine::Behaviour {
public:
    // Throws FormatException for a text that is no whole number.
    void OnPointerClick();

    Engine::Ref<Engine::Text> inputField;
};
