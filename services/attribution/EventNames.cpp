#include "services/attribution/EventNames.h"

#include "engine/base/Exceptions.h"

#include <array>

std::string EventNameText(EventNames name) {
    static constexpr std::array<const char*, EventNameCount> names = {
        "TutorialComplete", "Purchase",       "LevelAchieved", "NotificationClicked", "SecondChanceVideo",
        "MultiplyStarsVideo", "ShopStarsVideo", "GameOverVideo", "SkinBought"};
    const auto index = static_cast<std::size_t>(name);
    if (index >= names.size()) throw Engine::ArgumentOutOfRangeException("name");
    return names[index];
}
