#pragma once
// Freezes the field while it lasts: each active freeze holds its own element lock and keeps
// the scene's freeze particles looping, so several freezes stack and the field moves again
// only when the last one ends. It ends early when the field has no elements left.
#include "engine/base/Event.h"
#include "gameplay/powerups/PowerupKind.h"
#include "gameplay/powerups/WinCounter.h"

#include <cstdint>

namespace Engine {
class ParticleSystem;
}

namespace Kestro::Skyrondel::Powerups {

class NoMove : public PowerupKind<NoMove> {
public:
    static constexpr const char* FreezeParticlePath = "GameCanvas/FreezeParticleSystem";

    NoMove();
    ~NoMove() override;

    void OnGain(PlayerManagement::BasePlayer& player) override;
    // The gain without the test whether it can be gained: the main ball's own freezes.
    void ForceGain(PlayerManagement::BasePlayer& player);
    void Remove() override;

    // The scene's freeze particles, looked up again while none is found.
    static Engine::ParticleSystem* FreezeParticleSystem();
    // Reads whether any freeze runs; true and false add and take one running freeze.
    static bool RunParticleSystem();
    static void SetRunParticleSystem(bool value);

private:
    void OnElementDestroyed();
    void Release();

    WinCounter timestopWins;
    Engine::Subscription elementHandler;
    bool holdsLock = false;
};

} // namespace Kestro::Skyrondel::Powerups
