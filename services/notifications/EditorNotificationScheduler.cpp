/*
 * Writes would-be notifications to the console, with the delay made readable by FormatDelay, and
 * queues nothing.
 */
#include "services/notifications/EditorNotificationScheduler.h"

#include "engine/base/Console.h"
#include "engine/base/Random.h"

#include <fmt/format.h>

#include <limits>

namespace Kestro::Skyrondel::Notifications {

std::int32_t EditorNotificationScheduler::ScheduleNotification(const NotificationData& data) {
    Engine::Console::Report(Engine::ConsoleSeverity::Info,
                            fmt::format("Scheduled Notification in {}\n{}\n{}", FormatDelay(data.Delay), data.Title, data.Text));
    // The id is drawn from zero upward and kept nowhere, so it refers to no scheduled
    // notification.
    return Engine::Random::Range(0, std::numeric_limits<std::int32_t>::max());
}

void EditorNotificationScheduler::CancelAllScheduledNotifications() {
    Engine::Console::Report(Engine::ConsoleSeverity::Info, "Attempted Cancel All");
}

} // namespace Kestro::Skyrondel::Notifications
