#pragma once
// The device's notification back end: schedule one notification from a record, cancel every
// scheduled one, and read the launch data of the notification that opened the game. The
// game always uses the Android back end (over the platform's notification service); the
// editor back end only logs, for running without the service.
#include "services/notifications/NotificationData.h"

#include <memory>
#include <optional>
#include <string>

namespace Kestro::Skyrondel::Notifications {

class NotificationScheduler {
public:
    virtual ~NotificationScheduler() = default;

    // Made on first use (the Android back end) and kept for the whole run.
    static NotificationScheduler& Instance();
    static bool IsAvailable();

    virtual std::int32_t ScheduleNotification(const NotificationData& data) = 0;
    virtual void CancelAllScheduledNotifications() = 0;
    virtual std::optional<std::string> GetNotificationData() = 0;
};

// hh:mm:ss, with the days in front ("3.00:00:00") when there are any.
std::string FormatDelay(std::chrono::seconds delay);

} // namespace Kestro::Skyrondel::Notifications
