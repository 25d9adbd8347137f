#pragma once
// A numbered block of the play field. It shows its number, takes hits from balls, loses
// number and recoils when the ball is weaker, and is destroyed when a ball's number reaches
// its own. Elements are pooled: deactivated when they leave the field and configured again
// when reused. The class also holds what the whole game shares: the movement lock, the
// count of live elements, the list of moving elements and the events of activation and
// destruction.
#include "config/levels/ElementData.h"
#include "engine/base/Event.h"
#include "engine/math/Vector2.h"
#include "engine/render/Color.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "framework/objectpooling/IObjectPoolEntity.h"
#include "gameplay/elements/BaseElement.h"

#include <memory>
#include <vector>

namespace Engine {
class AudioSource;
class Collider2D;
class Image;
class ParticleSystem;
class Text;
} // namespace Engine

namespace Kestro::Skyrondel::UI {
class TextColorCorrection;
}
class ColorCopy;

namespace Kestro::Skyrondel::PlayerManagement {
class BasePlayer;
}

namespace Kestro::Skyrondel::Elements {

class DestructibleHighlight;
class ElementBonusstarManager;
class ElementModifier;
class ElementStartAnimator;

class Element : public BaseElement, public Utility::ObjectPooling::IObjectPoolEntity {
public:
    // The look of diamond-carrying elements, whatever the palette.
    static constexpr Engine::Color GOLD_COLOR{1, 1, 0, 1};
    static constexpr Engine::Color YELLOW_COLOR{220.0f / 255, 160.0f / 255, 0, 1};

    // A lock counter, not a flag: writing false takes one lock, writing true gives one back,
    // and reading is true only while no lock is held. A release without a lock counts as one
    // the other way and blocks as well, so every holder must pair its writes.
    static bool CanMove();
    static void SetCanMove(bool value);

    // Live elements; the level is won when a destruction brings it to 0. Each element is
    // counted in when enabled and out once per life: at its destruction or its disabling.
    static int ElementCount();
    static void SetElementCount(int value);

    // The elements that have a movement modifier.
    static std::vector<Engine::Ref<Element>>& Moving();

    // At the start of every activation.
    static Engine::Event<Element&> OnActivate;
    // Once per destruction, with the ball that destroyed the element.
    static Engine::Event<Element&, PlayerManagement::BasePlayer&> OnElementDestroyedByPlayer;
    // Every time an element is disabled, destroyed or not.
    static Engine::Event<Element&> OnElementDestroyed;

    // The number shown on the label; nothing clamps it.
    int Level() const { return level; }
    void SetLevel(int value);

    // Set when a ball has destroyed the element in this life; cleared by Activate.
    bool IsDestroyedInPlay() const { return destroyedInPlay; }

    // Degrees per second in the screen plane, counter-clockwise for positive values.
    float RotationSpeed = 0;
    bool HasDiamond = false;
    // A copy of the record the element was configured from.
    SkyRondelEditor::Serialization::ElementData Data;

    ElementModifier* Modifier() const { return modifier.get(); }
    // Replaces the movement; the one it replaces lets go of what it listens to.
    void SetModifier(std::shared_ptr<ElementModifier> value);

    Engine::Image* Image() const { return image.Get(); }
    Engine::Text* LevelDisplay() const { return levelDisplay.Get(); }
    Engine::Collider2D* Collider() const { return collider.Get(); }
    ElementStartAnimator* StartAnimator() const { return startAnimator.Get(); }
    DestructibleHighlight* Highlight() const { return highlight.Get(); }
    UI::TextColorCorrection* TextColorCorrection() const { return textColorCorrection.Get(); }
    Engine::AudioSource* Audio() const { return audio.Get(); }
    const std::vector<Engine::Ref<::ColorCopy>>& ColorCopies() const { return colorCopies; }
    const std::vector<Engine::Ref<Engine::ParticleSystem>>& ParticleSystems() const { return particleSystems; }
    ElementBonusstarManager* BonusStarManager() const { return bonusStarManager.Get(); }
    void SetBonusStarManager(ElementBonusstarManager* value);

    // Takes the element out of its pool: counted, shown, hittable, drawn above its siblings.
    void Activate() override;
    // Puts it back: the element's object is deactivated and its diamond goes.
    void Deactivate() override;
    bool IsActive() const override { return active; }

    // Destroys the element on behalf of the ball at once, unless it is destroyed already.
    void StartDestroyChainreaction(PlayerManagement::BasePlayer& ball);
    // Puts the image back at the element's origin: a recoil may leave it off by a little.
    void ResetRenderer();

    // Hidden, counted out and announced at once; back to the pool 3 s later.
    void DestroyAnimation(PlayerManagement::BasePlayer& ball);
    // The image moves out along the direction for half the time and back for the other half,
    // scaled down by the element's x scale.
    static Engine::Routine Recoil(Engine::Ref<Element> self, Engine::Vector2 direction, float time, float speed);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;

private:
    void OnGameOver();
    void GameOverScreen_OnSecondChance();
    static Engine::Routine SecondChanceColors(Engine::Ref<Element> self);
    Engine::Behaviour* ShadowGraphic() const;
    void TurnAboutLabel(float degrees);
    void KeepLabelUpright();

    bool active = false;
    std::shared_ptr<ElementModifier> modifier;
    int level = 0;
    bool destroyedInPlay = false;
    std::vector<Engine::Ref<::ColorCopy>> colorCopies;
    Engine::Ref<Engine::Text> levelDisplay;
    Engine::Ref<Engine::Collider2D> collider;
    Engine::Ref<Engine::Image> image;
    Engine::Ref<ElementStartAnimator> startAnimator;
    Engine::Ref<Engine::AudioSource> audio;
    std::vector<Engine::Ref<Engine::ParticleSystem>> particleSystems;
    Engine::Ref<ElementBonusstarManager> bonusStarManager;
    Engine::Ref<UI::TextColorCorrection> textColorCorrection;
    Engine::Ref<DestructibleHighlight> highlight;
};

} // namespace Kestro::Skyrondel::Elements
