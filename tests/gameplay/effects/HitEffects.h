#pragma once
// A hit-effect pool over the game's own effect template, and how many of its effects play.
#include "engine/assets/Resources.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "gameplay/effects/CollisionEffectManager.h"

#include <algorithm>

namespace EffectTesting {

inline Kestro::Skyrondel::CollisionEffectManager& MakeHitEffects() {
    auto* object = Engine::GameObject::Create("CollisionEffects");
    object->SetActive(false); // wakes once its template is set
    auto* manager = object->AddComponent<Kestro::Skyrondel::CollisionEffectManager>();
    manager->effectTemplate = Engine::Resources::Load<Engine::Template>("Templates/CollisionEffect");
    object->SetActive(true);
    return *manager;
}

inline int PlayingEffects(const Kestro::Skyrondel::CollisionEffectManager& manager) {
    const auto& effects = manager.Elements();
    return static_cast<int>(std::count_if(effects.begin(), effects.end(), [](const auto& effect) { return effect && effect->IsPlaying(); }));
}

} // namespace EffectTesting
