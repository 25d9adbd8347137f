#include "gameplay/effects/CollisionEffectManager.h"

#include "engine/base/ResettableStatic.h"
#include "engine/base/StaticReset.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Ref.h"

using Kestro::Skyrondel::CollisionEffectManager;

ENGINE_REFLECT(CollisionEffectManager, "Kestro.Skyrondel.CollisionEffectManager", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>();
}

namespace Kestro::Skyrondel {

Engine::Event<Engine::Vector3> CollisionEffectManager::OnPlayed;

namespace {
Engine::Ref<CollisionEffectManager>& Slot() {
    static Engine::ResettableStatic<Engine::Ref<CollisionEffectManager>> instance;
    return *instance;
}
[[maybe_unused]] const bool registered = Engine::StaticReset::Register([] { CollisionEffectManager::OnPlayed.Clear(); });
} // namespace

CollisionEffectManager* CollisionEffectManager::Instance() { return Slot().Get(); }

void CollisionEffectManager::Awake() {
    Behaviour::Awake();
    Slot() = this;
}

void CollisionEffectManager::PlayEffect(Engine::Vector3 point) { OnPlayed.Raise(point); }

} // namespace Kestro::Skyrondel
