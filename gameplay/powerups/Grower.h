#pragma once
// Grows the ball while it lasts and shrinks it back to the skin's size when it ends. Each
// size change freezes the balls and the field and closes the aim until it is done; the
// width leads and the height follows by the axis delay.
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "gameplay/powerups/PowerupKind.h"

namespace Kestro::Skyrondel::Powerups {

class Grower : public PowerupKind<Grower> {
public:
    static constexpr float TRANSITION_TIME = 0.5f;
    static constexpr float AXIS_DELAY = 0.2f;

    void OnGain(PlayerManagement::BasePlayer& player) override;
    void SplitTo(PlayerManagement::SplitPlayer& clone) override;
    void Remove() override;

    // From start size to end size (uniform x scales) over time seconds of game time.
    static Engine::Routine ChangeSize(Engine::Ref<PlayerManagement::BasePlayer> ball, float startSize, float endSize,
                                      float time, float axisDelay);

    float scalar = 0;

private:
    static Engine::Routine ShrinkBack(Engine::Ref<PlayerManagement::BasePlayer> ball);
    bool removed = false;
};

} // namespace Kestro::Skyrondel::Powerups
