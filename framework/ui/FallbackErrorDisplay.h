#pragma once
// A text on a screen that stays hidden until something has to tell the player that it
// cannot go on (the loading screen when start-up cannot finish).
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

#include <string>

class FallbackErrorDisplay : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Text> text;

    // Takes the text component of its own object, then hides the object.
    void Awake() override;
    // Shows the object with this message.
    void Show(const std::string& message);
};
