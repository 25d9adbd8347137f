#pragma once
// The pause dialog: Appear opens it and freezes the game (time scale 0); Close goes back to
// the game and BackToMain leaves the level for the menu, each once per opening. Its three
// events tell the rest of the game. It grows and shrinks on real time, so it moves while the
// game is frozen; an Appear during the shrink stops the shrink. Hidden at creation.
#include "engine/base/Event.h"
#include "engine/routines/Routine.h"
#include "engine/routines/YieldInstruction.h"
#include "screens/Popup.h"

namespace Kestro::Skyrondel::UI::Popups {

class BackToMainDialog : public Popup<BackToMainDialog> {
public:
    static constexpr float ScaleSeconds = 0.5f;
    static constexpr float HiddenScale = 0.01f;

    static Engine::Event<> OnAppear;
    static Engine::Event<> OnStayInGame;
    // The player left the level for the menu, before the game manager changes level.
    static Engine::Event<> OnReturnToMain;

    void Awake() override;

    void Appear();
    void Close();
    void BackToMain();
    bool IsOpen() const { return open; }

private:
    void ScaleTo(float scale, bool hideAtEnd);
    static Engine::Routine Scaling(Engine::Ref<BackToMainDialog> self, float scale, bool hideAtEnd);

    Engine::RoutineHandle scaling;
    bool open = false;
};

} // namespace Kestro::Skyrondel::UI::Popups
