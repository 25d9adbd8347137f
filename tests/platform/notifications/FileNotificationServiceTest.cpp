/*
 * Checks the notification service through the JSON file it writes to a temporary data directory.
 * Tests schedule or cancel through the service and then parse the file afresh, so what they
 * compare is what reached the disk. One test makes writes fail for a while and shows that the list
 * in memory outlives the failure.
 */
#include "platform/DataDirectory.h"
#include "platform/notifications/FileNotificationService.h"
#include "support/EngineFixture.h"
#include "support/FileSizeLimit.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>

namespace {

using Platform::FileNotificationService;

class FileNotificationServiceTest : public ::testing::Test {
protected:
    // The service member is already constructed when this runs, so it has to look up the data
    // directory when it writes and not in its constructor.
    void SetUp() override { Platform::DataDirectory::SetCommandLineOption(directory.Path().string()); }
    void TearDown() override { Platform::DataDirectory::Reset(); }

    // Reads the disk on each call; a missing or empty file makes the parse throw and fails the
    // test.
    nlohmann::json File() const {
        std::ifstream in(directory.Path() / FileNotificationService::FileName);
        return nlohmann::json::parse(in);
    }
    static Platform::LocalNotification Notification(const std::string& title) {
        Platform::LocalNotification notification;
        notification.title = title;
        notification.text = "text of " + title;
        using namespace std::chrono;
        // A local time has no time zone attached, so the expected text is the same on any machine.
        notification.fireTime = local_days{year{2027} / January / 2} + hours{9} + minutes{5} + seconds{7};
        notification.intentData = "sale:30";
        notification.style = Platform::NotificationStyle::BigText;
        return notification;
    }

    TestSupport::TemporaryDirectory directory;
    FileNotificationService service;
};

TEST_F(FileNotificationServiceTest, TheFileHoldsTheChannelAndWhatIsScheduledUntilCancelled) {
    Platform::NotificationChannel channel;
    channel.id = "default";
    channel.importance = Platform::NotificationImportance::High;
    service.RegisterChannel(channel);
    const int first = service.SendNotification(Notification("one"), "default");
    const int second = service.SendNotification(Notification("two"), "default");
    EXPECT_NE(first, second);
    nlohmann::json file = File();
    ASSERT_EQ(file["channels"].size(), 1u);
    EXPECT_EQ(file["channels"][0]["importance"], "high");
    ASSERT_EQ(file["scheduled"].size(), 2u);
    EXPECT_EQ(file["scheduled"][1]["title"], "two");
    // The month comes first: 2 January is written 01/02.
    EXPECT_EQ(file["scheduled"][1]["fireTime"], "01/02/2027 09:05:07");
    EXPECT_EQ(file["scheduled"][1]["intentData"], "sale:30");
    EXPECT_EQ(file["scheduled"][1]["style"], "bigText");

    service.CancelAllScheduledNotifications();
    file = File();
    EXPECT_TRUE(file["scheduled"].empty());
    EXPECT_EQ(file["channels"].size(), 1u) << "channels stay registered";
}

// SetLaunchData is static, yet a service that already exists returns the new text. The outer and
// inner spaces come back too, so the text is neither trimmed nor parsed.
TEST_F(FileNotificationServiceTest, TheLaunchDataIsTheOptionsText) {
    EXPECT_EQ(service.GetLastIntentData(), std::nullopt);
    FileNotificationService::SetLaunchData(" ads : 5 ");
    EXPECT_EQ(service.GetLastIntentData(), " ads : 5 ");
}

TEST_F(FileNotificationServiceTest, AFailedWriteIsLoggedOnceAndSchedulingGoesOn) {
    TestSupport::LogCapture log;
    {
        // Writes fail until the closing brace ends this object's life. Both notifications are sent
        // inside the block, so two failed writes must share one error line.
        TestSupport::FileSizeLimit full(0);
        service.SendNotification(Notification("one"), "default");
        service.SendNotification(Notification("two"), "default");
    }
    std::size_t errors = 0;
    for (const auto& line : log.Lines())
        if (line.severity == Engine::ConsoleSeverity::Error && line.message.find("notifications.json") != std::string::npos) ++errors;
    EXPECT_EQ(errors, 1u);
    // With the limit gone, this write carries the whole list from memory: the two that failed to
    // reach the disk plus this one make 3. No channel was registered, so scheduling does not
    // depend on one.
    service.SendNotification(Notification("three"), "default");
    EXPECT_EQ(File()["scheduled"].size(), 3u) << "nothing scheduled was lost";
}

} // namespace
