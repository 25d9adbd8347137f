#pragma once
// Stand-in for the phone's local notification service: nothing is ever shown. The
// registered channels and the notifications that would be scheduled are kept in
// "notifications.json" in the data directory, rewritten whole (atomically) on every change;
// a write that fails is logged once and the game goes on. The application counts as opened
// from a notification carrying the launch data given with --notification-data.
#include "platform/notifications/ILocalNotificationService.h"

#include <vector>

namespace Platform {

class FileNotificationService : public ILocalNotificationService {
public:
    static constexpr const char* FileName = "notifications.json";

    // The data of the notification this run was "opened" from; nullopt for a normal start.
    static void SetLaunchData(std::optional<std::string> data);

    void Initialize() override;
    void RegisterChannel(const NotificationChannel& channel) override;
    int SendNotification(const LocalNotification& notification, const std::string& channelId) override;
    void CancelAllScheduledNotifications() override;
    std::optional<std::string> GetLastIntentData() override;

private:
    void Write() const;

    struct Scheduled {
        int id;
        std::string channelId;
        LocalNotification notification;
    };
    std::vector<NotificationChannel> channels;
    std::vector<Scheduled> scheduled;
    int nextId = 1;
};

} // namespace Platform
