#pragma once
// The Android back end: it starts the device's notification centre and registers the game's
// one channel when made, and schedules on that channel with the fire time counted from the
// device's local clock.
#include "platform/notifications/ILocalNotificationService.h"
#include "services/notifications/NotificationScheduler.h"

namespace Kestro::Skyrondel::Notifications {

class AndroidNotificationScheduler : public NotificationScheduler {
public:
    static const Platform::NotificationChannel& defaultChannel();

    AndroidNotificationScheduler();

    std::int32_t ScheduleNotification(const NotificationData& data) override;
    void CancelAllScheduledNotifications() override;
    std::optional<std::string> GetNotificationData() override;
};

} // namespace Kestro::Skyrondel::Notifications
