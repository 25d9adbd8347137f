/*
 * Translates the game's notification records into the platform's form and passes them to the
 * shared local notification service. The constructor prepares that service and registers the
 * channel, which scheduling later names by id, so the channel is in place before this class sends
 * anything. Cancelling and reading launch data go straight through to the service.
 */
#include "services/notifications/AndroidNotificationScheduler.h"

#include "engine/base/Console.h"

#include <fmt/format.h>

namespace Kestro::Skyrondel::Notifications {

namespace {

Platform::ILocalNotificationService& Service() { return Platform::ILocalNotificationService::Instance(); }

} // namespace

// Built once, on the first call. Registration and sending both take the id from this one object,
// so the two cannot differ.
const Platform::NotificationChannel& AndroidNotificationScheduler::defaultChannel() {
    static const Platform::NotificationChannel channel = [] {
        Platform::NotificationChannel made;
        made.id = "default";
        made.name = "Default Channel";
        made.description = "Generic notifications";
        made.enableVibration = true;
        made.canShowBadge = true;
        made.lockScreenVisibility = Platform::LockScreenVisibility::Public;
        made.importance = Platform::NotificationImportance::High;
        made.canBypassDnd = true;
        return made;
    }();
    return channel;
}

AndroidNotificationScheduler::AndroidNotificationScheduler() {
    // Initialisation comes first because registering already uses the service.
    Service().Initialize();
    Service().RegisterChannel(defaultChannel());
}

std::int32_t AndroidNotificationScheduler::ScheduleNotification(const NotificationData& data) {
    Platform::LocalNotification notification;
    notification.title = data.Title;
    notification.text = data.Text;
    // A one-hour delay scheduled at 14:00:00 gives a fire time of 15:00:00; the delay runs from
    // this call, not from when the record was filled.
    notification.fireTime = Platform::LocalClock::Now() + data.Delay;
    notification.largeIcon = data.LargeIcon;
    notification.smallIcon = data.SmallIcon;
    notification.intentData = data.Data;
    notification.style = Platform::NotificationStyle::BigText;
    Engine::Console::Report(Engine::ConsoleSeverity::Info,
                            fmt::format("scheduled notification for {}\n{}\n{}", Platform::LocalClock::Format(notification.fireTime),
                                        data.Title, data.Text));
    return Service().SendNotification(notification, defaultChannel().id);
}

void AndroidNotificationScheduler::CancelAllScheduledNotifications() { Service().CancelAllScheduledNotifications(); }

std::optional<std::string> AndroidNotificationScheduler::GetNotificationData() { return Service().GetLastIntentData(); }

} // namespace Kestro::Skyrondel::Notifications
