#pragma once
// The title overlay of the main menu: it slides away sideways after the first aim (switching
// the aiming hint off) and comes back after a give-up or a return to the menu. While an aim
// waits to be handled every frame starts another slide; the first to end hides the overlay.
#include "engine/base/Event.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Kestro::Skyrondel::UI::Popups {

class StartScreen : public Engine::Behaviour {
public:
    static constexpr float MoveAwaySeconds = 0.2f;
    static constexpr float RestoreSeconds = 0.3f;

    void Awake() override;
    void Update() override;

    void Restore();
    Engine::Vector3 StartPos() const { return startPos; }

private:
    static Engine::Routine MoveAway(Engine::Ref<StartScreen> self);

    Engine::Vector3 startPos;
    bool clicked = false;
};

} // namespace Kestro::Skyrondel::UI::Popups
