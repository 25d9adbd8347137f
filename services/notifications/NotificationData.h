#pragma once
// One local notification of the notifications sheet, as the configuration manager fills it
// and the scheduler sends it.
#include <chrono>
#include <string>

namespace Kestro::Skyrondel::Notifications {

struct NotificationData {
    std::string Title;
    std::string Text;      // may hold text template placeholders
    std::string SmallIcon; // the icon resource's name followed by "_small"
    std::string LargeIcon;
    std::string Data;      // the launch effect, "effect:value", or empty
    std::chrono::seconds Delay{0}; // after scheduling
};

} // namespace Kestro::Skyrondel::Notifications
