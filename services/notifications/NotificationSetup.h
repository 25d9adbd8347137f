#pragma once
// Reminds the player to come back: while the game is in the background one notification
// from each notification group is scheduled, its text filled in with the values of that
// moment; when the game comes back, or starts, every scheduled one is cancelled. Launch data
// ("effect:value") of the notification that opened the game is applied on the setup's first
// frame, once the scene's multiplier and win-screen button have been made: "multiplier" sets
// the win-streak factor, "ads" the video offer's factor, "sale" the skin sale percentage. A
// bad launch text is logged and nothing is applied.
#include "engine/scene/Behaviour.h"

namespace Kestro::Skyrondel::Notifications {

class NotificationSetup : public Engine::Behaviour {
public:
    static void ScheduleNotifications();
    // Sends the notification-clicked event for any launch data, then applies its effect.
    // Throws FormatException for data without ":" or a value that is no whole number, and
    // ArgumentException "unknown effect <name>" for any other effect.
    static void EvaluateNotificationData();

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
};

} // namespace Kestro::Skyrondel::Notifications
