#pragma once
// The celebration of a completed win-streak step, on the factor badge at the end of the
// streak's bar: a praise message announces the new factor, the badge bounces up to three
// times its size, copies of it fly onto every turn-limit diamond still held and fade there,
// and the badge hides until the multiplier shows the next factor, which scales in.
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <vector>

namespace Engine {
class GameObject;
class Graphic;
class Text;
class Transform;
} // namespace Engine

namespace Kestro::Skyrondel::UI::Diamonds {

class ListDiamond;

class MultiplierEffect : public Engine::Behaviour {
public:
    static constexpr float StartDelaySeconds = 0.5f;
    static constexpr float BounceSeconds = 1;
    static constexpr float BounceTopScale = 3;
    static constexpr float BounceEndScale = 1.8f;
    static constexpr float CopySpacingSeconds = 0.1f;
    static constexpr float AfterSeconds = 1;
    static constexpr float FlightSeconds = 0.7f;
    static constexpr float FadeSeconds = 0.7f;
    static constexpr float ScaleInSeconds = 0.5f;
    static constexpr float ScaleInOvershoot = 7;
    static constexpr float ScaleInPeriod = 0.3f;

    // The badge; it carries a canvas group, which the copies fade through (scene setting).
    Engine::Ref<Engine::Transform> container;
    // Behind the badge (scene setting).
    Engine::Ref<Engine::Graphic> glow;

    void Awake() override;
    void OnEnable() override;
    // Copies still flying or fading go with it, so none is left behind.
    void OnDisable() override;

    void SetMultiplierText(std::int32_t factor);
    // The badge scales in with the factor after the current one.
    Engine::RoutineHandle ShowNewMultiplier();
    // Starts the celebration; the handle ends with it.
    Engine::RoutineHandle Play();

private:
    static Engine::Routine Celebration(Engine::Ref<MultiplierEffect> self);
    static Engine::Routine FlyAndFade(Engine::Ref<MultiplierEffect> self, Engine::Ref<Engine::GameObject> copy,
                                      Engine::Ref<ListDiamond> target);
    static Engine::Routine ScaleIn(Engine::Ref<MultiplierEffect> self, float seconds);
    void SetContainerScale(float scale);

    Engine::Ref<Engine::Text> multiplierText;
    std::vector<Engine::Ref<Engine::GameObject>> copies;
};

} // namespace Kestro::Skyrondel::UI::Diamonds
