#pragma once
// The banner that will announce a skin the player can now afford. Until the shop's banners
// are built it only answers that it has nothing to show; the game scene holds none.
#include "screens/notifications/NotificationBase.h"

namespace Kestro::Skyrondel::UI::Notifications {

class SkinBuyNotification : public NotificationBase<SkinBuyNotification> {
public:
    bool WillDisplayNotification() const { return false; }

protected:
    bool CanClose() override { return true; }
};

} // namespace Kestro::Skyrondel::UI::Notifications
