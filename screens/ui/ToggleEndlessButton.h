#pragma once
// The endless switch: in endless mode a click gives the endless run up (a new level starts),
// otherwise it starts endless mode. Either way the button rests for a moment (scaled game
// time) so a second click cannot catch the change half-way.
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

namespace Kestro::Skyrondel::UI {

class ToggleEndlessButton : public Engine::Behaviour {
public:
    static constexpr float GiveUpLockSeconds = 1.2f;
    static constexpr float StartLockSeconds = 0.4f;

    // The scene binds the button's click to it.
    void ToggleEndless();

    void Awake() override;

private:
    static Engine::Routine Lock(Engine::Ref<Engine::Button> button, float seconds);

    Engine::Ref<Engine::Button> button;
};

} // namespace Kestro::Skyrondel::UI
