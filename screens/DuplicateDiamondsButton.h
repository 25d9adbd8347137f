#pragma once
// The win screen's video offer: a video watched to the end multiplies the won pile (by 3
// unless a notification's launch effect set another factor). The extra diamonds reach the
// wallet at once, pop up around the pile and fly into it; MovingDiamonds holds the win
// sequence until the last has landed. A failed video shows the no-internet banner and keeps
// the offer; a skipped one changes nothing. The scene's button on the same object is the win
// screen's video button, and its taps reach OnPointerClick.
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "framework/singletons/SingletonBehaviour.h"
#include "services/ads/AdReceivers.h"

#include <cstdint>

namespace Engine {
class GameObject;
}

namespace Kestro::Skyrondel::UI::Diamonds {

class DuplicateDiamondsButton : public Utility::Singletons::SingletonBehaviour<DuplicateDiamondsButton>,
                                public Engine::IPointerClickHandler,
                                public Ads::IAdResultHandler {
public:
    static constexpr std::int32_t DefaultMultiplier = 3;
    static constexpr float PopSeconds = 1;
    static constexpr float PopOvershoot = 5;
    static constexpr float PopPeriod = 0.3f;
    // Each popped diamond sets off this much later than the one before.
    static constexpr float FlightSpacingSeconds = 0.01f;
    // How far from the pile a popped diamond appears, in world units.
    static constexpr float MinPopDistance = 1;
    static constexpr float MaxPopDistance = 3;

    std::int32_t Multiplier() const { return multiplier; }
    // Values below 1 are stored as 1: the reward never takes diamonds away.
    void SetMultiplier(std::int32_t value) { multiplier = value < 1 ? 1 : value; }
    bool MovingDiamonds() const { return movingDiamonds; }

    // Clears MovingDiamonds and shows the factor on the first label below the button.
    void OnEnable() override;
    // Asks for the video while the button is active and enabled.
    void OnPointerClick(Engine::UiEventData& data) override;
    void OnFail(Ads::AdType type) override;
    void OnSkip(Ads::AdType type) override;
    void OnComplete(Ads::AdType type) override;

private:
    static Engine::Routine PopAndReturn(Engine::Ref<Engine::GameObject> diamond, float delay);

    std::int32_t multiplier = DefaultMultiplier;
    bool movingDiamonds = false;
};

} // namespace Kestro::Skyrondel::UI::Diamonds
