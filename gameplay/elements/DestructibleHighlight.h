#pragma once
// The glow behind an element that tells the player the main ball can destroy it now. It is
// shown only while the game is easy: whether it is on is decided once per run, when the
// first element object is made, and it never shows in endless mode.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class SpriteRenderer;
}

namespace Kestro::Skyrondel::Elements {

class Element;

class DestructibleHighlight : public Engine::Behaviour {
public:
    // Below this difficulty at the first element, the highlight is on for the run.
    static constexpr int MaxDifficulty = 20;
    // Alpha per second of the glow's fades.
    static constexpr float FadeSpeed = 2;

    // Whether highlights are on for this run; decided at the first Initialize.
    static bool IsActiveForRun();

    // Once for each element object the factory makes.
    void Initialize();
    // Target 1 when highlights are on, the game is not endless and the element is
    // destructible, else 0.
    void SetAlpha();
    void StartFadeOut() { targetAlpha = 0; }
    // The main ball's number reaches the element's; false for a missing element.
    bool IsDestructible() const;

    float TargetAlpha() const { return targetAlpha; }
    Engine::SpriteRenderer* Glow() const { return glow.Get(); }
    Element* GetElement() const { return element.Get(); }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool ShowsInThisMode() const;
    void Subscribe();
    void Unsubscribe();
    void SetGlowAlpha(float alpha);

    Engine::Ref<Element> element;
    Engine::Ref<Engine::SpriteRenderer> glow;
    float targetAlpha = 0;
    bool subscribed = false;
};

} // namespace Kestro::Skyrondel::Elements
