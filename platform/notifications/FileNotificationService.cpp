/*
 * Keeps notification channels and scheduled notifications in memory and mirrors them to a JSON
 * file. Every change ends in Write, which rebuilds the whole document from both lists. The lists
 * stay the authority: after a failed write they are unchanged, and the next successful write
 * includes what was missed. Launch data is separate, shared by all instances and not written to
 * the file.
 */
#include "platform/notifications/FileNotificationService.h"

#include "engine/base/ResettableStatic.h"
#include "platform/AtomicFile.h"
#include "platform/DataDirectory.h"
#include "platform/WriteFailures.h"

#include <nlohmann/json.hpp>

namespace Platform {

namespace {

// Resettable, so launch data set in one run does not carry over a static reset.
std::optional<std::string>& LaunchData() {
    static Engine::ResettableStatic<std::optional<std::string>> data;
    return *data;
}

const char* VisibilityName(LockScreenVisibility visibility) {
    switch (visibility) {
    case LockScreenVisibility::Secret: return "secret";
    case LockScreenVisibility::Private: return "private";
    case LockScreenVisibility::Public: return "public";
    }
    return "";
}

const char* ImportanceName(NotificationImportance importance) {
    switch (importance) {
    case NotificationImportance::None: return "none";
    case NotificationImportance::Low: return "low";
    case NotificationImportance::Default: return "default";
    case NotificationImportance::High: return "high";
    }
    return "";
}

nlohmann::json ChannelJson(const NotificationChannel& channel) {
    return {{"id", channel.id},
            {"name", channel.name},
            {"description", channel.description},
            {"vibration", channel.enableVibration},
            {"badge", channel.canShowBadge},
            {"lockScreenVisibility", VisibilityName(channel.lockScreenVisibility)},
            {"importance", ImportanceName(channel.importance)},
            {"bypassDnd", channel.canBypassDnd}};
}

} // namespace

void FileNotificationService::SetLaunchData(std::optional<std::string> data) { LaunchData() = std::move(data); }

void FileNotificationService::Initialize() {}

void FileNotificationService::RegisterChannel(const NotificationChannel& channel) {
    // An id is registered once: a known channel is removed and the new one goes to the end, so its
    // latest settings win.
    std::erase_if(channels, [&](const NotificationChannel& known) { return known.id == channel.id; });
    channels.push_back(channel);
    Write();
}

int FileNotificationService::SendNotification(const LocalNotification& notification, const std::string& channelId) {
    // The entry, the file and the return value carry the same id; the counter moves on after the
    // write, whether or not that succeeded.
    scheduled.push_back({nextId, channelId, notification});
    Write();
    return nextId++;
}

void FileNotificationService::CancelAllScheduledNotifications() {
    // Channels stay registered and the id counter is not reset, so later notifications do not
    // reuse cancelled ids.
    scheduled.clear();
    Write();
}

// An empty optional means no launch data was set, which differs from data that is an empty text.
std::optional<std::string> FileNotificationService::GetLastIntentData() { return LaunchData(); }

void FileNotificationService::Write() const {
    // Both arrays are created up front, so an empty list is written as [] and not as null or a
    // missing member.
    nlohmann::json document = {{"channels", nlohmann::json::array()}, {"scheduled", nlohmann::json::array()}};
    for (const auto& channel : channels) document["channels"].push_back(ChannelJson(channel));
    for (const auto& entry : scheduled) {
        const LocalNotification& n = entry.notification;
        document["scheduled"].push_back({{"id", entry.id},
                                         {"channel", entry.channelId},
                                         {"title", n.title},
                                         {"text", n.text},
                                         {"fireTime", LocalClock::Format(n.fireTime)},
                                         {"largeIcon", n.largeIcon},
                                         {"smallIcon", n.smallIcon},
                                         {"intentData", n.intentData},
                                         {"style", n.style == NotificationStyle::BigText ? "bigText" : "none"}});
    }
    const auto file = DataDirectory::Get() / FileName;
    // The document is serialised inside the guarded call, and the atomic write replaces the file
    // as a whole, so a reader does not meet half a document.
    WriteOrReport(file, [&] {
        // Invalid UTF-8 in a title or text is replaced; by default dump would throw an exception
        // WriteOrReport does not catch.
        WriteFileAtomically(file, document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
    });
}

} // namespace Platform
