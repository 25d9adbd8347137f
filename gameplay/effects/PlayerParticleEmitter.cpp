/*
 * Creates sprite objects across the ball's width, either on a timer or in bursts, and limits them
 * by a ring of slots. Both routines end in CreateParticle, which takes the next slot or gives up.
 * Update ages the slots in use, and a slot becomes free only when MarkDestroyed is called on it
 * from outside. The slot list starts empty, so SetMaxParticleCount has to be called before
 * anything appears.
 */
#include "gameplay/effects/PlayerParticleEmitter.h"

#include "engine/base/Random.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "gameplay/player/Player.h"

#include <algorithm>

using Kestro::Skyrondel::PlayerManagement::TrailEffects::PlayerParticleEmitter;

ENGINE_REFLECT(PlayerParticleEmitter, "Kestro.Skyrondel.PlayerManagement.TrailEffects.PlayerParticleEmitter",
               Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>()
        .Field("particle", &PlayerParticleEmitter::particle)
        .Field("width", &PlayerParticleEmitter::width)
        .Field("emissionSpeed", &PlayerParticleEmitter::emissionSpeed);
}

namespace Kestro::Skyrondel::PlayerManagement::TrailEffects {

void PlayerParticleEmitter::Awake() {
    Behaviour::Awake();
    // Decided once: a speed of 0 or less at this moment means the passive routine never starts,
    // even if the speed is raised later.
    if (emissionSpeed > 0) StartRoutine(PassiveEmission(this));
}

void PlayerParticleEmitter::Update() {
    const float delta = Engine::Time::DeltaTime();
    for (auto& slot : particleData)
        if (slot.exists) slot.age += delta;
}

void PlayerParticleEmitter::SetMaxParticleCount(std::int32_t count) {
    // Shrinking drops slots from the end. The index may then lie past the last slot, but the
    // modulo in CreateParticle brings it back: index 7 with 3 slots gives 8 % 3 = 2.
    particleData.resize(static_cast<std::size_t>(std::max(count, 0)));
}

Engine::RoutineHandle PlayerParticleEmitter::Burst(std::int32_t count, float delay) {
    return StartRoutine(BurstRoutine(this, count, delay));
}

Engine::Routine PlayerParticleEmitter::BurstRoutine(Engine::Ref<PlayerParticleEmitter> self, std::int32_t count, float delay) {
    for (std::int32_t made = 0; made < count; ++made) {
        // Waiting before all but the first gives count - 1 pauses: 3 particles with a delay of 0.5
        // come at 0, 0.5 and 1 s. A turn that finds its slot in use is spent, not repeated.
        if (made > 0) co_yield Engine::WaitForSeconds{delay};
        self->CreateParticle();
    }
}

Engine::Routine PlayerParticleEmitter::PassiveEmission(Engine::Ref<PlayerParticleEmitter> self) {
    while (true) {
        // The wait comes first, so nothing appears at the start. The speed is read anew each
        // round, so a change counts from the next wait: 4 per second waits 0.25 s.
        co_yield Engine::WaitForSeconds{1 / self->emissionSpeed};
        self->CreateParticle();
    }
}

Engine::GameObject* PlayerParticleEmitter::CreateParticle() {
    // This check also keeps the modulo below from dividing by zero.
    if (particleData.empty()) return nullptr;
    auto* ball = Player::Instance();
    if (!ball) return nullptr;
    index = (index + 1) % MaxParticleCount();
    ParticleData& slot = particleData[static_cast<std::size_t>(index)];
    if (slot.exists) {
        // Steps back so that the next call tries this same slot again and the slots are used
        // strictly in order. From slot 0 the index becomes -1, which the next increment turns into
        // 0.
        --index;
        return nullptr;
    }
    // The slot is taken only after every check has passed, so a failed call never blocks one.
    slot.MarkNewParticle();
    auto* object = Engine::GameObject::Create("Particle", Engine::GameObject::TransformKind::Rect);
    object->AddComponent<Engine::Image>()->SetSprite(particle);
    const Engine::Transform& ballTransform = ball->GetTransform();
    // A picture needs a canvas to be drawn: it joins the ball's, where the ball is now.
    object->GetTransform().SetParent(ballTransform.Parent(), false);
    const float across = Engine::Random::Looks().Range(-width, width);
    // The offset is rotated with the ball, so the band stays across it as it turns. The position
    // is set after the parent, since changing the parent would otherwise shift it.
    Engine::Vector3 place = ballTransform.Position() + ballTransform.Rotation() * Engine::Vector3(across, 0, 0);
    place.z = 0;
    object->GetTransform().SetPosition(place);
    return object;
}

} // namespace Kestro::Skyrondel::PlayerManagement::TrailEffects
