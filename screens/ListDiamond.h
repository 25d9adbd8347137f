#pragma once
// One diamond of the turn-limit row: held while its limit is not used up, blinking during
// its last move, thrown off the row when the limit is reached. Its label shows the win-streak
// factor it pays, hidden while that is 1.
#include "engine/base/Event.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <cstdint>

namespace Engine {
class Image;
class Text;
class Transform;
} // namespace Engine

namespace Kestro::Skyrondel::UI::Diamonds {

class ListDiamond : public Engine::Behaviour {
public:
    static constexpr float BlinkFrequency = 1;
    static constexpr float BlinkIntensity = 0.3f;
    // The diamond in this place of its parent never blinks or falls: the row's layout puts
    // the diamond that every win pays there.
    static constexpr int KeptSiblingIndex = 3;

    Engine::Image* Image() const { return image.Get(); }
    Engine::Rigidbody2D* Rigidbody2D() const { return body.Get(); }
    Engine::Text* Multiplier() const { return multiplier.Get(); }
    std::int32_t TurnLimit() const { return turnLimit; }
    bool IsActive() const { return isActive; }

    void Awake() override;
    void OnEnable() override;

    // Held again at the limit, placed under parent at the local position.
    void Init(std::int32_t limit, Engine::Vector3 localPosition, Engine::Transform& parent);
    // Blinks when one move is left, falls when the limit is used up.
    void OnPlayerLanded(std::int32_t moves);
    void StartBlink();
    // Falls off the row, unless the level is already won.
    void StartRemove();

private:
    static Engine::Routine Blink(Engine::Ref<ListDiamond> self);
    static Engine::Routine Fall(Engine::Ref<ListDiamond> self);
    void LookUpParts();
    void LevelStart();
    void RefreshFactor();

    Engine::Ref<Engine::Image> image;
    Engine::Ref<Engine::Rigidbody2D> body;
    Engine::Ref<Engine::Text> multiplier;
    std::int32_t turnLimit = 0;
    bool isActive = true;
};

} // namespace Kestro::Skyrondel::UI::Diamonds
