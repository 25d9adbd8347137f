#pragma once
// The banner that announces a skin the diamonds of this win made affordable: at each check
// of the win it names the most expensive skin, not yet bought and unlocked, whose price lies
// between the wallet at the previous check and now (both ends included), unless it named
// that tile last time, diamonds were spent meanwhile, or the unlock banner shows. It slides
// in from the right with the character dressed in that skin, and out when the win screen
// closes; a tap goes on with the win and opens the shop at that skin's offer.
#include "engine/scene/Ref.h"
#include "screens/SkinViewer.h"
#include "screens/notifications/NotificationBase.h"

#include <cstdint>

namespace Kestro::Skyrondel::UI::Notifications {

class SkinBuyNotification : public NotificationBase<SkinBuyNotification> {
public:
    bool WillDisplayNotification() const { return willDisplay; }
    Skins::SkinViewer* DisplayedSkin() const { return displayedSkin.Get(); }

    // Listens to the win's two steps: decide, then show what was decided.
    void Awake() override;
    void CheckRoutine();
    void TryShowSkin();
    void OnPointerClick(Engine::UiEventData& data) override;

    // Updates the wallet seen at the last check.
    Skins::SkinViewer* FindPurchasableSkin();

protected:
    bool CanClose() override;

private:
    Engine::Ref<Skins::SkinViewer> displayedSkin;
    std::int32_t lastDiamondCount = 0;
    bool willDisplay = false;
};

} // namespace Kestro::Skyrondel::UI::Notifications
