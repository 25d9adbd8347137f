#pragma once
// The endless switch: in endless mode a click gives the endless run up (a new level starts),
// otherwise it starts endless mode. Either way the button rests for a moment (scaled game
// time) so a second click cannot catch the change half-way. It cannot be pressed while a
// level change runs, on a won level or under the game-over screen.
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

    // Resting after a click, whatever else holds the button.
    bool Resting() const { return resting; }

    void Awake() override;
    void Update() override;

private:
    static Engine::Routine Rest(Engine::Ref<ToggleEndlessButton> self, float seconds);
    static bool Ready();

    Engine::Ref<Engine::Button> button;
    bool resting = false;
};

} // namespace Kestro::Skyrondel::UI
