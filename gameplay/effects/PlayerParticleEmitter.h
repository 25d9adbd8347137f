#pragma once
// Drops picture particles beside the main ball: one every 1 / emissionSpeed seconds from
// creation on, and on request in bursts. Each particle takes a slot of particleData; a slot
// in use is not reused until whoever handles the particle marks it destroyed, so the
// number of slots caps the particles out at once.
#include "engine/render/Sprite.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Kestro::Skyrondel::PlayerManagement::TrailEffects {

struct ParticleData {
    bool exists = false;
    float age = 0;

    void MarkNewParticle() {
        age = 0;
        exists = true;
    }
    void MarkDestroyed() { exists = false; }
};

class PlayerParticleEmitter : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Sprite> particle;
    // Half width of the band across the ball in which particles appear.
    float width = 0;
    // Particles per second; 0 or less emits nothing passively.
    float emissionSpeed = 0;

    std::int32_t MaxParticleCount() const { return static_cast<std::int32_t>(particleData.size()); }
    // Keeps the existing slots; new ones start free. A negative count leaves no slot.
    void SetMaxParticleCount(std::int32_t count);
    std::vector<ParticleData>& Particles() { return particleData; }

    // `count` particles, one every `delay` seconds, the first at once.
    Engine::RoutineHandle Burst(std::int32_t count, float delay);
    // The next slot's particle; null when that slot is in use, there are no slots or
    // there is no main ball.
    Engine::GameObject* CreateParticle();

    void Awake() override;
    void Update() override;

private:
    static Engine::Routine BurstRoutine(Engine::Ref<PlayerParticleEmitter> self, std::int32_t count, float delay);
    static Engine::Routine PassiveEmission(Engine::Ref<PlayerParticleEmitter> self);

    std::vector<ParticleData> particleData;
    std::int32_t index = 0;
};

} // namespace Kestro::Skyrondel::PlayerManagement::TrailEffects
