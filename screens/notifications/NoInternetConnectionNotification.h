#pragma once
// The banner that tells the player a video could not be had: it slides in from the left
// edge by its own width with the equipped ball's give-up icon and slides back once more than
// 3 s of game time have passed since it was shown. Shown again while up, it changes nothing.
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "screens/notifications/NotificationBase.h"

namespace Kestro::Skyrondel::UI::Notifications {

class NoInternetConnectionNotification : public NotificationBase<NoInternetConnectionNotification> {
public:
    static constexpr float ShowSeconds = 3;

    void Awake() override;
    void Show();

    Engine::Image* Icon() const { return image.Get(); }

protected:
    bool CanClose() override;

private:
    Engine::Ref<Engine::Image> image;
    float startTime = 0;
};

} // namespace Kestro::Skyrondel::UI::Notifications
