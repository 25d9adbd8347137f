/*
 * Puts up a timed banner: Show stamps the clock, sets the sprite and starts the base's slide
 * routine, which then polls CanClose against that stamp.
 */
#include "screens/notifications/NoInternetConnectionNotification.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/time/Time.h"
#include "screens/Skin.h"
#include "screens/ui/FirstDescendant.h"

using Kestro::Skyrondel::UI::Notifications::NoInternetConnectionNotification;

ENGINE_REFLECT(NoInternetConnectionNotification, "Kestro.Skyrondel.UI.Notifications.NoInternetConnectionNotification",
               Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>()
        .Field("appearSfx", &NoInternetConnectionNotification::appearSfx)
        .Method("Show", &NoInternetConnectionNotification::Show);
}

namespace Kestro::Skyrondel::UI::Notifications {

void NoInternetConnectionNotification::Awake() {
    image = FirstDescendant<Engine::Image>(*GetGameObject());
    NotificationBase::Awake();
}

void NoInternetConnectionNotification::Show() {
    // Display would start a second slide routine on a banner that is already up, and the new start
    // time would stretch the wait.
    if (IsDisplayed()) return;
    startTime = Engine::Time::TimeSinceLevelLoad();
    const auto& active = Skins::Skin::Active();
    if (auto* icon = image.Get()) icon->SetSprite(active ? active->GiveUpSprite().Asset() : nullptr);
    Display(Engine::Vector2(1, 0));
}

// The stamp is taken before the half-second slide-in, so of the 3 s the banner rests in place for
// about 2.5 s.
bool NoInternetConnectionNotification::CanClose() { return Engine::Time::TimeSinceLevelLoad() - startTime > ShowSeconds; }

} // namespace Kestro::Skyrondel::UI::Notifications
