#pragma once
// The phone's local notification service as the game calls it: start the notification
// centre, register a channel, send a notification on a channel, cancel every scheduled one,
// and read the data of the notification that opened the application.
// Stand-in: the phone's service does not exist here. The desktop implementation
// (FileNotificationService) keeps what would be scheduled in "notifications.json"; tests
// install the scripted fake (ScriptedNotificationService).
#include "platform/notifications/LocalClock.h"

#include <memory>
#include <optional>
#include <string>

namespace Platform {

enum class LockScreenVisibility { Secret, Private, Public };
enum class NotificationImportance { None, Low, Default, High };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    bool enableVibration = false;
    bool canShowBadge = false;
    LockScreenVisibility lockScreenVisibility = LockScreenVisibility::Private;
    NotificationImportance importance = NotificationImportance::Default;
    bool canBypassDnd = false;
};

enum class NotificationStyle { None, BigText };

struct LocalNotification {
    std::string title;
    std::string text;
    LocalTime fireTime{};
    std::string largeIcon;
    std::string smallIcon;
    std::string intentData;
    NotificationStyle style = NotificationStyle::None;
};

class ILocalNotificationService {
public:
    virtual ~ILocalNotificationService() = default;

    virtual void Initialize() = 0;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // The id of the scheduled notification.
    virtual int SendNotification(const LocalNotification& notification, const std::string& channelId) = 0;
    virtual void CancelAllScheduledNotifications() = 0;
    // The intent data of the notification that opened the application; nullopt when it was
    // not opened from one.
    virtual std::optional<std::string> GetLastIntentData() = 0;

    // The installed service; the desktop stand-in unless another was installed.
    static ILocalNotificationService& Instance();
    // Null goes back to the desktop stand-in.
    static void Install(std::shared_ptr<ILocalNotificationService> service);
};

} // namespace Platform
