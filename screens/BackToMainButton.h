#pragma once
// The pause button: it slides in at the screen's edge while it may be used and out
// otherwise, at one speed both ways on game time (so it rests while the game is frozen). A
// skip flag drops the next change of IsInteractable: set on the first frame, at a return to
// the menu and at a switch to level mode, it keeps the button out through the level start
// that follows, until the first aim brings it in.
#include "engine/base/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

namespace Kestro::Skyrondel::UI::Popups {

class BackToMainButton : public Engine::Behaviour {
public:
    static constexpr float SPEED = 6.4999995f;
    static constexpr Engine::Vector3 INSIDE{-2.3f, 4.5f, -9};
    static constexpr Engine::Vector3 OUTSIDE{-3.6f, 4.5f, -9};

    static BackToMainButton* Instance();

    bool IsInteractable() const;
    void SetIsInteractable(bool value);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Listens to the game manager's step-by-step win event.
    void GameManagerOnWin() { SetIsInteractable(false); }

private:
    Engine::Ref<Engine::Button> button;
    bool isAwake = false;
};

} // namespace Kestro::Skyrondel::UI::Popups
