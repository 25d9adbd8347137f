#pragma once
// Turns a destroying hit into a chain: lightning jumps, wave after wave, to the nearby
// elements the ball can also destroy. At most one per ball; a new one replaces it. While
// held, a win counts as one finished with a chain.
#include "engine/audio/AudioClip.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "gameplay/powerups/PowerupKind.h"
#include "gameplay/powerups/WinCounter.h"

#include <memory>

namespace Kestro::Skyrondel::Elements {
class Element;
}

namespace Kestro::Skyrondel::Powerups {

class Chainreaction : public PowerupKind<Chainreaction> {
public:
    Chainreaction();

    void OnGain(PlayerManagement::BasePlayer& player) override;
    // The gain without the test whether it can be gained: the second chance's free one.
    void ForceGain(PlayerManagement::BasePlayer& player);
    void Merge() override;
    void Remove() override;

    bool IsRunningReaction() const { return isRunningReaction; }
    void SetIsRunningReaction(bool value) { isRunningReaction = value; }

    // Seconds after the first destruction before the second wave; each later wait is 0.8
    // times the one before.
    static constexpr float ANIMATION_DELAY = 0.25f;

    // Hosted by the ball: destroys the element, then wave after wave what the spread
    // reaches, while every ball stands still and the field is locked. Nothing happens when
    // the element is gone or a reaction of this powerup is running.
    void StartReaction(Elements::Element& element, PlayerManagement::BasePlayer& ball);

    // Played on the ball at every wave after the first that reaches something; the
    // built-in crackle when the template gives none.
    Engine::Ref<Engine::AudioClip> lightningSound;

private:
    // The sparks around the holding ball while the powerup lasts.
    void StartSparks(PlayerManagement::BasePlayer& player);
    void StopSparks();

    static Engine::Routine Sparks(std::weak_ptr<Chainreaction> self, Engine::Ref<PlayerManagement::BasePlayer> ball);
    static Engine::Routine Reaction(std::shared_ptr<Chainreaction> self, Engine::Ref<Elements::Element> element,
                                    Engine::Ref<PlayerManagement::BasePlayer> ball);
    Engine::AudioClip* LightningSound();

    WinCounter chainWins;
    bool isRunningReaction = false;
    Engine::RoutineHandle lightningAnimation;
    Engine::Ref<PlayerManagement::BasePlayer> sparksHost;
};

} // namespace Kestro::Skyrondel::Powerups
