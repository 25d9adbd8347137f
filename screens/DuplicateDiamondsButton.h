#pragma once
// The win screen's video offer that multiplies the won diamonds, as far as others need it
// until the win sequence builds the button itself: the scene's button and the factor of its
// reward, which a notification's launch effect may raise. It offers no video yet.
#include "framework/singletons/SingletonBehaviour.h"

#include <cstdint>

namespace Kestro::Skyrondel::UI::Diamonds {

class DuplicateDiamondsButton : public Utility::Singletons::SingletonBehaviour<DuplicateDiamondsButton> {
public:
    static constexpr std::int32_t DefaultMultiplier = 3;

    std::int32_t Multiplier() const { return multiplier; }
    // Values below 1 are stored as 1: the reward never takes diamonds away.
    void SetMultiplier(std::int32_t value) { multiplier = value < 1 ? 1 : value; }

private:
    std::int32_t multiplier = DefaultMultiplier;
};

} // namespace Kestro::Skyrondel::UI::Diamonds
