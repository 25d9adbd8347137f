/*
 * Registers the nine event names and reads them back as text. AttributionHandler builds setting
 * names and recorded keys from this text, so renaming a value here changes which token is looked
 * up and lets an event already recorded be sent again.
 */
#include "services/attribution/EventNames.h"

#include "engine/base/Exceptions.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

ENGINE_REFLECT(EventNames, "EventNames", Engine::ModuleNames::Game) {
    type.Value("TutorialComplete", EventNames::TutorialComplete)
        .Value("Purchase", EventNames::Purchase)
        .Value("LevelAchieved", EventNames::LevelAchieved)
        .Value("NotificationClicked", EventNames::NotificationClicked)
        .Value("SecondChanceVideo", EventNames::SecondChanceVideo)
        .Value("MultiplyStarsVideo", EventNames::MultiplyStarsVideo)
        .Value("ShopStarsVideo", EventNames::ShopStarsVideo)
        .Value("GameOverVideo", EventNames::GameOverVideo)
        .Value("SkinBought", EventNames::SkinBought);
}

std::string EventNameText(EventNames name) {
    std::optional<std::string> text = Engine::TypeOf<EventNames>()->EnumName(static_cast<std::int64_t>(name));
    // Unlike AdTypeName there is no fallback to the number, which would otherwise slip into a
    // setting name or a stored key.
    if (!text) throw Engine::ArgumentOutOfRangeException(Engine::ArgumentOutOfRangeException::DefaultText, "name",
                                                         std::to_string(static_cast<std::int64_t>(name)));
    return *text;
}
