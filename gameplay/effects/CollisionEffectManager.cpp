/*
 * Keeps one live manager reachable through a static slot and lets callers play a bounce effect
 * without owning it. Awake fills the pool, so the manager must have woken with its template set
 * before PlayEffect is of use. PlayEffect takes an element from the base pool and restarts it; the
 * two overrides tell that pool how to make an effect and when one may be used again.
 */
#include "gameplay/effects/CollisionEffectManager.h"

#include "engine/base/Exceptions.h"
#include "engine/base/ResettableStatic.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"

using Kestro::Skyrondel::CollisionEffectManager;

ENGINE_REFLECT(CollisionEffectManager, "Kestro.Skyrondel.CollisionEffectManager", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>().Field("effectTemplate", &CollisionEffectManager::effectTemplate);
}

namespace Kestro::Skyrondel {

namespace {
Engine::Ref<CollisionEffectManager>& Slot() {
    static Engine::ResettableStatic<Engine::Ref<CollisionEffectManager>> instance;
    return *instance;
}
} // namespace

CollisionEffectManager* CollisionEffectManager::Instance() { return Slot().Get(); }

void CollisionEffectManager::Awake() {
    Behaviour::Awake();
    // The last manager to wake takes the slot, replacing an earlier one.
    Slot() = this;
    EnsureElementCount(EffectsMadeUpFront);
}

void CollisionEffectManager::PlayEffect(Engine::Vector3 point) {
    Engine::ParticleSystem* effect = GetElement().Get();
    if (!effect) return;
    // Moved before it plays, so that the burst starts at the new point and not where this effect
    // was last used.
    effect->GetTransform().SetPosition(point);
    effect->GetGameObject()->SetActive(true);
    effect->Play();
}

Engine::Ref<Engine::ParticleSystem> CollisionEffectManager::CreateElement() {
    if (!effectTemplate) throw Engine::InvalidOperationException("The collision effect manager has no effect template");
    Engine::GameObject* copy = Engine::Instantiate(*effectTemplate, &GetTransform());
    auto* effect = copy->GetComponentInChildren<Engine::ParticleSystem>(true);
    if (!effect) throw Engine::MissingComponentException("The collision effect template has no particle system");
    return effect;
}

// A destroyed effect is never handed out again; the pool grows past it.
bool CollisionEffectManager::IsAvailable(const Engine::Ref<Engine::ParticleSystem>& effect) {
    // Playing is the sole mark of being in use, so effects need no release call: one counts as
    // free as soon as its particles have ended.
    return effect && !effect->IsPlaying();
}

} // namespace Kestro::Skyrondel
