#pragma once
// A small label with the win-streak factor at stake, refreshed each time it is enabled. At
// factor 1 it either shows "2" or hides its own object, as the scene chooses.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <cstdint>

namespace Engine {
class Text;
}

namespace Kestro::Skyrondel::UI::Popups {

enum class MultiplierOneResolution : std::int32_t { Show2 = 0, Disable = 1 };

class LostMultiplierDisplay : public Engine::Behaviour {
public:
    MultiplierOneResolution multiplierOneResolution = MultiplierOneResolution::Show2;

    void Awake() override;
    void OnEnable() override;

    Engine::Text* Label() const { return multiplier.Get(); }

private:
    Engine::Ref<Engine::Text> multiplier;
};

// The pause dialog's label: every opening of the dialog shows it again, so a label hidden
// at factor 1 is refreshed at the next opening.
class BackToMainLostMultiplierDisplay : public LostMultiplierDisplay {
public:
    void Awake() override;
};

} // namespace Kestro::Skyrondel::UI::Popups
