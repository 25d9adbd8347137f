#pragma once
// Raises a ball's number while it flies fast, when "number_raised_with_speed" is on: the
// bonus follows the tracked speed between launch and top speed and stays a removable part
// of the number, taken off again at each turn end and each win.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <cstdint>

namespace Kestro::Skyrondel::Elements {
class Element;
}

namespace Kestro::Skyrondel::PlayerManagement {

class BasePlayer;
class PlayerBounceCorrection;

class PlayerSpeedLevel : public Engine::Behaviour {
public:
    // The largest bonus; set in the scene.
    float possibleLevels = 0;

    std::int32_t BonusLevels() const { return bonusLevels; }
    // Replaces the bonus inside the ball's number.
    void SetBonusLevels(std::int32_t newBonus);
    // The bonus for the tracked speed; nothing changes outside launch to top speed.
    void UpdateBonusLevel();

    void Awake() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;

private:
    void RemoveBonus() { SetBonusLevels(0); }
    void OnElementDestroyed(Elements::Element& element, BasePlayer& ball);
    void Unsubscribe();

    Engine::Ref<BasePlayer> player;
    Engine::Ref<PlayerBounceCorrection> bounceCorrection;
    std::int32_t bonusLevels = 0;
    bool subscribed = false;
};

} // namespace Kestro::Skyrondel::PlayerManagement
