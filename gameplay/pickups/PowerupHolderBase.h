#pragma once
// A pickup on the play field: holds one powerup until a ball touches it, may pay diamonds
// when it is taken, and shrinks away when the level ends. Pickups already taken come back
// after a second chance, one per level record that has none on the field.
#include "core/extensions/Delegate.h"
#include "engine/base/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "gameplay/elements/BaseElement.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {
class AudioSource;
class Collider2D;
class Image;
} // namespace Engine
namespace Kestro::SkyRondelEditor::Serialization {
class PowerUpData;
}

namespace Kestro::Skyrondel::Powerups {

class Powerup;

class PowerupHolderBase : public Elements::BaseElement {
public:
    static constexpr float EndTime = 0.5f;
    static constexpr float DiamondInterval = 0.2f;

    void Init(SkyRondelEditor::Serialization::PowerUpData& data);
    virtual std::shared_ptr<Powerup> GetPowerup() const = 0;

    // The pickup is being taken: pays its diamonds, then leaves the field.
    void OnGain();
    // The level ended: shrinks away, then goes.
    void OnEnd();

    // Puts back the running level's pickups that are gone, and pops them in. Returns how
    // many were made.
    static std::size_t RecreateMissing();

    std::int32_t TypeId() const { return typeId; }
    void SetTypeId(std::int32_t value) { typeId = value; }
    std::int32_t Uid() const { return uid; }
    void SetUid(std::int32_t value) { uid = value; }
    Engine::AudioSource* Audio() const { return audio.Get(); }
    Engine::Collider2D* Collider() const { return collider.Get(); }
    Engine::Image* Image() const { return image.Get(); }

    void Awake() override;
    void OnDestroy() override;

private:
    void PayDiamonds();
    static Engine::Routine ShrinkAway(Engine::Ref<PowerupHolderBase> self);
    static std::vector<PowerupHolderBase*> OnTheField();

    std::int32_t typeId = 0;
    std::int32_t uid = 0;
    Engine::Ref<Engine::AudioSource> audio;
    Engine::Ref<Engine::Collider2D> collider;
    Engine::Ref<Engine::Image> image;
    Extensions::Delegate winListener;
};

} // namespace Kestro::Skyrondel::Powerups
