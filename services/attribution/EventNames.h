#pragma once
// The player actions reported to the attribution service; each has its own event token.
#include <cstdint>
#include <string>

enum class EventNames : std::int32_t {
    TutorialComplete = 0,
    Purchase = 1,
    LevelAchieved = 2,
    NotificationClicked = 3,
    SecondChanceVideo = 4,
    MultiplyStarsVideo = 5,
    ShopStarsVideo = 6,
    GameOverVideo = 7,
    SkinBought = 8,
};

// The value's name as registered ("SkinBought"); an undeclared value throws
// Engine::ArgumentOutOfRangeException.
std::string EventNameText(EventNames name);
