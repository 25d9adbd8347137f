#pragma once
// A back end for running without the device's service: scheduling only logs and answers a
// random id, cancelling only logs, and the game is never opened from a notification.
#include "services/notifications/NotificationScheduler.h"

namespace Kestro::Skyrondel::Notifications {

class EditorNotificationScheduler : public NotificationScheduler {
public:
    std::int32_t ScheduleNotification(const NotificationData& data) override;
    void CancelAllScheduledNotifications() override;
    std::optional<std::string> GetNotificationData() override { return std::nullopt; }
};

} // namespace Kestro::Skyrondel::Notifications
