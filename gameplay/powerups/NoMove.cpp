/*
 * Holds the field still through one element lock per freeze and a shared count of running freezes
 * that drives the particles. ForceGain takes both; Release gives both back and is reached from
 * Remove and from the destructor alike. Remove can come from the base countdown or from the
 * destruction of the last element.
 */
#include "gameplay/powerups/NoMove.h"

#include "config/variables/ConfigMapping.h"
#include "engine/base/ResettableStatic.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "gameplay/elements/Element.h"
#include "gameplay/elements/ElementContainer.h"

namespace Kestro::Skyrondel::Powerups {

using Utility::ConfigInstruction::ConfigHelpers::ConfigMapping;

namespace {
constexpr float RunningLifetime = 1;
constexpr float EndingLifetime = 0.5f;

// Shared by every NoMove; the particles loop while it is not zero. Two freezes make 2, and ending
// one leaves 1, so they go on.
std::int32_t& Runners() {
    static Engine::ResettableStatic<std::int32_t> runners(0);
    return *runners;
}
Engine::Ref<Engine::ParticleSystem>& FreezeSlot() {
    static Engine::ResettableStatic<Engine::Ref<Engine::ParticleSystem>> slot;
    return *slot;
}
} // namespace

NoMove::NoMove()
    : timestopWins(&ConfigMapping::LevelsFinishedWithTimestop, &ConfigMapping::SetLevelsFinishedWithTimestop) {
    duration = 3;
    canStack = true;
}

// A freeze dropped without Remove, as when a list is just cleared, must still give its lock back.
NoMove::~NoMove() { Release(); }

void NoMove::OnGain(PlayerManagement::BasePlayer& player) {
    if (!CanBeGained()) return;
    ForceGain(player);
}

void NoMove::ForceGain(PlayerManagement::BasePlayer& player) {
    timestopWins.Start();
    elementHandler = Elements::Element::OnElementDestroyed.Subscribe([weak = weak_from_this()](Elements::Element&) {
        if (auto self = std::static_pointer_cast<NoMove>(weak.lock())) self->OnElementDestroyed();
    });
    Powerup::OnGain(player);
    // Must follow the base gain, which sets the turns left to the plain duration. With 3 turns and
    // a multiplier of 2, 6 remain.
    SetDuration(duration * ConfigMapping::Instance()->PowerupDurationMultiplier());
    if (!holdsLock) {
        holdsLock = true;
        Elements::Element::SetCanMove(false);
        SetRunParticleSystem(true);
    }
}

void NoMove::OnElementDestroyed() {
    auto* field = Elements::ElementContainer::Instance();
    if (field && field->Elements().empty()) Remove();
}

void NoMove::Remove() {
    Powerup::Remove();
    Release();
}

// Once only: a clone's list may end the shared freeze again, and a second release would
// free another holder's lock.
void NoMove::Release() {
    timestopWins.Stop();
    elementHandler.Reset();
    if (!holdsLock) return;
    holdsLock = false;
    Elements::Element::SetCanMove(true);
    SetRunParticleSystem(false);
}

Engine::ParticleSystem* NoMove::FreezeParticleSystem() {
    auto& slot = FreezeSlot();
    if (!slot)
        if (auto* object = Engine::GameObject::Find(FreezeParticlePath)) slot = object->GetComponent<Engine::ParticleSystem>();
    return slot.Get();
}

bool NoMove::RunParticleSystem() { return Runners() != 0; }

void NoMove::SetRunParticleSystem(bool value) {
    // Counted before the lookup, so the number stays right in a scene without the particles.
    Runners() += value ? 1 : -1;
    auto* particles = FreezeParticleSystem();
    if (!particles) return;
    if (Runners() != 0) {
        particles->main.startLifetime = Engine::MinMaxCurve(RunningLifetime);
        particles->main.loop = true;
        if (!particles->IsPlaying()) particles->Play();
    } else {
        // Nothing is stopped here: with looping off, the system plays out its current cycle.
        particles->main.startLifetime = Engine::MinMaxCurve(EndingLifetime);
        particles->main.loop = false;
    }
}

} // namespace Kestro::Skyrondel::Powerups
