#pragma once
// A numbered ball of the play field: the base of the main ball and its clones. It carries
// the ball's number, its landing state and its powerups, keeps the list of live balls and
// raises the event that ends a turn; it lands, pops in again after a crush, stretches its
// picture along its flight and swaps its flight effect when the skin changes.
#include "engine/audio/AudioClip.h"
#include "engine/base/Event.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "gameplay/elements/BaseElement.h"
#include "gameplay/powerups/PowerupManager.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {
class AudioSource;
class CircleCollider2D;
class GameObject;
class Image;
class Rigidbody2D;
class Text;
class TrailRenderer;
} // namespace Engine

namespace Kestro::Skyrondel {
namespace Elements {
class Element;
}
namespace UI::Skins {
class Skin;
}
} // namespace Kestro::Skyrondel
namespace Kestro::SkyRondelEditor::Serialization {
struct LevelData;
}

namespace Kestro::Skyrondel::PlayerManagement {

class CrushDetection;
class PlayerBounceCorrection;
namespace TrailEffects {
class PlayerEffectManager;
}

class BasePlayer : public Elements::BaseElement {
public:
    BasePlayer();
    ~BasePlayer() override;

    // Every live ball in creation order: the main ball first, clones appended.
    static const std::vector<Engine::Ref<BasePlayer>>& PlayerInstances();
    // Raised when a landing leaves every ball resting.
    static Engine::Event<> OnAllPlayersLanded;
    // Raised at the end of each ball's creation.
    static Engine::Event<BasePlayer&> OnPlayerCreated;

    // The ball's number; writing it shows it on the label.
    std::int32_t Level() const { return level; }
    void SetLevel(std::int32_t value);
    // True while the ball rests on the floor line and may be aimed or merged.
    bool IsGrounded() const { return isGrounded; }
    void SetIsGrounded(bool value) { isGrounded = value; }
    Powerups::PowerupManager& PowerupManager() { return *powerups; }
    // The velocity as read at the last physics step.
    Engine::Vector2 LastVelocity() const { return lastVelocity; }

    // Found at creation; the effect object and the trail change with the skin.
    Engine::Rigidbody2D* Rigidbody() const;
    Engine::CircleCollider2D* Collider() const;
    Engine::Text* LevelDisplay() const;
    Engine::Image* Image() const;
    Engine::TrailRenderer* Trail() const;
    PlayerManagement::CrushDetection* CrushDetection() const;
    Engine::AudioSource* Audio() const;
    PlayerBounceCorrection* BounceCorrection() const;
    TrailEffects::PlayerEffectManager* EffectManager() const;

    // Where the ball rests, in play-field units: a tenth of its radius above the floor line.
    Engine::Vector3 GetFloorPos() const;
    // Pops the ball in at its rest point; with an offset, from there and with the collider
    // on from the start.
    Engine::RoutineHandle Appear();
    Engine::RoutineHandle Appear(Engine::Vector3 offset);
    // Stops and hides the ball after the delay.
    Engine::RoutineHandle Disappear(float delay);
    // Landing: the bounce correction calls it when a floor contact does not bounce.
    void OnFloorCollision();
    // The ball shrinks away and pops in at the floor; nothing while it is inactive.
    void OnCrush();
    void GetNewEffects(std::shared_ptr<UI::Skins::Skin> skin);
    // Stretches the picture along the flight, keeping its area.
    void Deform();

    // Set in the scene.
    float deformScale = 1;
    Engine::Ref<Engine::AudioClip> crushSound;
    Engine::Ref<Engine::AudioClip> wallCollision;

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void Update() override;
    // The clones' contact rule; the main ball has its own.
    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;
    // Takes the powerups of the pickups the ball enters, while they can be gained.
    void OnTriggerEnter2D(Engine::Collider2D& other) override;

protected:
    // Adds one to the number when this ball destroyed the element.
    virtual void OnElementDestroyed(Elements::Element& element, BasePlayer& ball);

private:
    void OnLevelDecided(const Kestro::SkyRondelEditor::Serialization::LevelData& level);
    // Under the no-bounce rule the ball flies on through an element it can destroy.
    bool PassesThrough(Elements::Element& element, const Engine::Collision2D& collision);
    void PlayContactFeedback(const Engine::Collision2D& collision);
    void IgnoreOtherBalls();
    static bool AllLanded();
    static Engine::Routine CrushRoutine(Engine::Ref<BasePlayer> self);
    static Engine::Routine AppearRoutine(Engine::Ref<BasePlayer> self, Engine::Vector3 offset, bool colliderFirst);
    static Engine::Routine DisappearRoutine(Engine::Ref<BasePlayer> self, float delay);

    std::int32_t level = 0;
    bool isGrounded = false;
    Engine::Vector2 lastVelocity;
    std::unique_ptr<Powerups::PowerupManager> powerups;
    struct Parts;
    std::unique_ptr<Parts> parts;
};

} // namespace Kestro::Skyrondel::PlayerManagement
