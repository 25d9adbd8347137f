#pragma once
// The row of menu buttons: it drops away after an aim while it is shown and at the end of a
// win, and comes back after a give-up, a return to the menu and during the win sequence.
// Its last button is a placeholder it keeps hidden.
#include "engine/base/Event.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "framework/singletons/SingletonBehaviour.h"

namespace Kestro::Skyrondel::UI::Popups {

class MainMenuButtonContainer : public Utility::Singletons::SingletonBehaviour<MainMenuButtonContainer> {
public:
    static constexpr float MoveAwaySeconds = 0.2f;
    static constexpr float RestoreSeconds = 0.3f;

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    void Restore();
    void StartMoveAway();
    Engine::Vector3 StartPos() const { return startPos; }

private:
    static Engine::Routine MoveAway(Engine::Ref<MainMenuButtonContainer> self);

    Engine::Vector3 startPos;
    bool listening = false;
};

} // namespace Kestro::Skyrondel::UI::Popups
