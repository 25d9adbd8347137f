#pragma once
// The banner that announces a skin whose unlock condition now holds: it keeps the tiles
// still locked when the scene started (cheapest first), and at each check of the win takes
// out those unlocked since, counts them into the saved unlock count, reports each, and
// names the cheapest, unless the purchase banner shows. It slides in from the left, drops
// its padlock with a push and fades its chains, and slides out when the win screen closes.
// A tap while the win screen is open goes on with the win and opens the shop at that skin.
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "screens/SkinViewer.h"
#include "screens/notifications/NotificationBase.h"

#include <vector>

namespace Kestro::Skyrondel::UI::Notifications {

class SkinUnlockNotification : public NotificationBase<SkinUnlockNotification> {
public:
    static constexpr float LockY = -15;
    static constexpr float PushUp = 10;
    static constexpr float MaxPushSideways = 10;
    static constexpr float ChainsFadeSeconds = 1;

    // Set in the scene.
    Engine::Ref<Engine::Rigidbody2D> lockBody;
    Engine::Ref<Engine::Image> chains;

    bool WillDisplayNotification() const { return willDisplay; }
    Skins::SkinViewer* UnlockedSkin() const { return unlockedSkin.Get(); }
    const std::vector<Engine::Ref<Skins::SkinViewer>>& LockedSkins() const { return lockedSkins; }

    // Listens to the win's two steps as the purchase banner does.
    void Awake() override;
    void Start() override;
    void CheckRoutine();
    void TryShowSkin();
    void OnPointerClick(Engine::UiEventData& data) override;

    Skins::SkinViewer* FindUnlockedSkin();
    void ResetLock();

protected:
    bool CanClose() override;
    Engine::Routine AfterOpen() override;

private:
    Engine::Ref<Skins::SkinViewer> unlockedSkin;
    std::vector<Engine::Ref<Skins::SkinViewer>> lockedSkins;
    bool willDisplay = false;
};

} // namespace Kestro::Skyrondel::UI::Notifications
