/*
 * Holds the one shared scheduler in a resettable slot, which Instance fills when it finds it
 * empty, and formats delays as text.
 */
#include "services/notifications/NotificationScheduler.h"

#include "engine/base/ResettableStatic.h"
#include "services/notifications/AndroidNotificationScheduler.h"

#include <fmt/format.h>

namespace Kestro::Skyrondel::Notifications {

namespace {

std::unique_ptr<NotificationScheduler>& Slot() {
    static Engine::ResettableStatic<std::unique_ptr<NotificationScheduler>> scheduler;
    return *scheduler;
}

} // namespace

NotificationScheduler& NotificationScheduler::Instance() {
    auto& scheduler = Slot();
    if (!scheduler) scheduler = std::make_unique<AndroidNotificationScheduler>();
    return *scheduler;
}

// Only looks at the slot: false while it is empty, and asking does not create a scheduler.
bool NotificationScheduler::IsAvailable() { return Slot() != nullptr; }

std::string FormatDelay(std::chrono::seconds delay) {
    using namespace std::chrono;
    // 93784 seconds split into 1 day and 7384 seconds, giving "1.02:03:04"; 5 seconds hold no
    // whole day and give "00:00:05".
    const auto days = duration_cast<std::chrono::days>(delay);
    const hh_mm_ss clock{delay - days};
    const std::string time =
        fmt::format("{:02}:{:02}:{:02}", clock.hours().count(), clock.minutes().count(), clock.seconds().count());
    return days.count() ? fmt::format("{}.{}", days.count(), time) : time;
}

} // namespace Kestro::Skyrondel::Notifications
