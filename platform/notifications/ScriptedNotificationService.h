#pragma once
// Stand-in for tests: a local notification service that only records. The test sets the
// launch data and reads the channels, the scheduled notifications and the calls.
#include "platform/notifications/ILocalNotificationService.h"

#include <vector>

namespace Platform {

class ScriptedNotificationService : public ILocalNotificationService {
public:
    void Initialize() override { ++initializeCalls; }
    void RegisterChannel(const NotificationChannel& channel) override { channels.push_back(channel); }
    int SendNotification(const LocalNotification& notification, const std::string& channelId) override {
        scheduled.push_back(notification);
        channelIds.push_back(channelId);
        return static_cast<int>(++sent);
    }
    void CancelAllScheduledNotifications() override {
        ++cancelCalls;
        scheduled.clear();
        channelIds.clear();
    }
    std::optional<std::string> GetLastIntentData() override { return launchData; }

    std::optional<std::string> launchData;
    int initializeCalls = 0;
    int cancelCalls = 0;
    std::size_t sent = 0;
    std::vector<NotificationChannel> channels;
    std::vector<LocalNotification> scheduled; // since the last cancel
    std::vector<std::string> channelIds;
};

} // namespace Platform
