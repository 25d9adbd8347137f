/*
 * Runs the notification setup over a scripted notification service, a recorded attribution service
 * and a fixed clock. Pausing the application schedules one notification per group and resuming
 * cancels them, so the tests drive the pause and read the service's list. A start from a
 * notification is played by setting the launch data before the setup is made and stepping one
 * frame, after which the effect shows in the sale, the video button or the streak multiplier.
 * Captured log lines cover the outcomes that change no state.
 */
#include "config/moduleManagement/ConfigManager.h"
#include "config/playerdata/User.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "platform/Settings.h"
#include "platform/notifications/ScriptedNotificationService.h"
#include "screens/DiamondMultiplier.h"
#include "screens/DuplicateDiamondsButton.h"
#include "screens/SkinFixture.h"
#include "services/attribution/AttributionHandler.h"
#include "services/attribution/FakeAttributionService.h"
#include "services/notifications/EditorNotificationScheduler.h"
#include "services/notifications/NotificationSetup.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace {

using Kestro::Skyrondel::User;
using Kestro::Skyrondel::ModuleManagement::ConfigManager;
using Kestro::Skyrondel::Notifications::NotificationSetup;
using Kestro::Skyrondel::UI::Diamonds::DiamondMultiplier;
using Kestro::Skyrondel::UI::Diamonds::DuplicateDiamondsButton;
using TestSupport::StepFrames;

// Each group has a single row, so the random pick within a group is certain and the tests can
// expect exact texts. Row 0 has a placeholder and an effect, row 1 has neither.
Kestro::Modules::ConfigModule::ConfigSheet<Kestro::Skyrondel::Config::NotificationTemplate> Sheet() {
    Kestro::Modules::ConfigModule::ConfigSheet<Kestro::Skyrondel::Config::NotificationTemplate> sheet;
    auto row = [&](std::int32_t id, std::int32_t group, const char* title, const char* text, const char* effect) {
        auto made = std::make_shared<Kestro::Skyrondel::Config::NotificationTemplate>();
        made->id = id;
        made->groupId = group;
        made->title = title;
        made->text = text;
        made->icon = "icon_" + std::to_string(id);
        made->delay = "01:00:00";
        made->effect = effect;
        sheet.ConfigItems.push_back(made);
    };
    row(0, 0, "Ember", "$ember_missing to go", "sale:10");
    row(1, 1, "Back", "Come back", "");
    return sheet;
}

// The setup over the scripted notification service and the recorded attribution service,
// with a clock that reads 12:30:00 and one skin whose price a text names.
class NotificationSetupTest : public SkinTest {
protected:
    void SetUp() override {
        SkinTest::SetUp();
        // Both services are installed before any component is made, so that the attribution
        // handler and the setup meet these from their first call.
        service = std::make_shared<Platform::ScriptedNotificationService>();
        Platform::ILocalNotificationService::Install(service);
        attribution = std::make_shared<FakeAttributionService>();
        Platform::IAttributionService::Install(attribution);
        Engine::GameObject::Create("Loader")->AddComponent<AttributionHandler>();
        using namespace std::chrono;
        Platform::LocalClock::Set(local_days{year{2026} / December / 27} + hours{12} + minutes{30});
        Make(1, 50, "ember");
        ConfigManager::ConvertNotifications(Sheet());
        Variables().SetMinMultiplier(1);
    }
    void TearDown() override {
        Platform::Settings::ResetCurrent();
        SkinTest::TearDown();
    }

    NotificationSetup& MakeSetup() { return *Engine::GameObject::Create("Services")->AddComponent<NotificationSetup>(); }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& notification : service->scheduled) texts.push_back(notification.text);
        return texts;
    }
    // Counts the tracked events whose text begins with the click token. Searching backwards from
    // position 0 can match only at the very start, so parameters after the token do not matter.
    std::size_t ClickEvents() const {
        return static_cast<std::size_t>(std::count_if(attribution->tracked.begin(), attribution->tracked.end(), [](const std::string& call) {
            return call.rfind("track " + Platform::Settings::Current().Text("AttributionEventTokenNotificationClicked"), 0) == 0;
        }));
    }

    TestSupport::LogCapture log;
    std::shared_ptr<Platform::ScriptedNotificationService> service;
    std::shared_ptr<FakeAttributionService> attribution;
};

TEST_F(NotificationSetupTest, EachPauseSchedulesOnePerGroupWithTheValuesOfThatMoment) {
    MakeSetup();
    EXPECT_EQ(service->cancelCalls, 1) << "cancelled at start";
    ASSERT_EQ(service->channels.size(), 1u);
    const Platform::NotificationChannel& channel = service->channels[0];
    EXPECT_EQ(channel.id, "default");
    EXPECT_EQ(channel.name, "Default Channel");
    EXPECT_EQ(channel.description, "Generic notifications");
    EXPECT_TRUE(channel.enableVibration && channel.canShowBadge && channel.canBypassDnd);
    EXPECT_EQ(channel.lockScreenVisibility, Platform::LockScreenVisibility::Public);
    EXPECT_EQ(channel.importance, Platform::NotificationImportance::High);

    // Set after the setup was made, so the text shows that the value is read at the pause: the
    // skin costs 50, and 50 - 10 leaves "40 to go".
    User::Current().SetDiamondCount(10);
    Engine::Runtime::ApplicationPause(true);
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Warning, "start pause"));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"40 to go", "Come back"}));
    const Platform::LocalNotification& first = service->scheduled[0];
    // The clock reads 12:30 and the row's delay is one hour.
    EXPECT_EQ(Platform::LocalClock::Format(first.fireTime), "12/27/2026 13:30:00");
    EXPECT_EQ(first.title, "Ember");
    EXPECT_EQ(first.largeIcon, "icon_0");
    EXPECT_EQ(first.smallIcon, "icon_0_small");
    EXPECT_EQ(first.intentData, "sale:10");
    EXPECT_EQ(first.style, Platform::NotificationStyle::BigText);
    EXPECT_EQ(service->channelIds, (std::vector<std::string>{"default", "default"}));
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Info, "scheduled notification for 12/27/2026 13:30:00\nEmber\n40 to go"));

    Engine::Runtime::ApplicationPause(false);
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Warning, "pause end"));
    EXPECT_TRUE(service->scheduled.empty()) << "resuming cancels them";

    // The second pause must work the text out anew: 50 - 30 = 20. Had the first pause written its
    // result into the record, the placeholder would be gone and this would still read "40 to go".
    User::Current().SetDiamondCount(30);
    Engine::Runtime::ApplicationPause(true);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"20 to go", "Come back"}));
    EXPECT_EQ(ConfigManager::GetRandomNotificationFromGroup(0).Text, "$ember_missing to go") << "the record keeps its template";
    EXPECT_EQ(service->channels.size(), 1u) << "the channel is registered once";
}

TEST_F(NotificationSetupTest, LaunchDataAppliesItsEffectOnTheFirstFrameOrIsLogged) {
    struct Case {
        std::optional<std::string> data;
        std::size_t clicks;
        const char* error; // logged, or null
        std::int32_t sale, videoFactor, streakFactor;
    };
    // Without an effect the sale is 0, the video factor 3 and the streak factor 1, and each row
    // moves at most one of them. Absent or blank data is no click at all, while malformed data
    // still counts as a click but logs an error and changes nothing. Spaces around the name and
    // the number are ignored. Out of range numbers are clamped: a sale of 150 becomes 100, and a
    // video factor of 0 becomes 1.
    const Case cases[] = {
        {std::nullopt, 0, nullptr, 0, 3, 1},
        {"", 0, nullptr, 0, 3, 1},
        {"  ", 0, nullptr, 0, 3, 1},
        {" sale : 30 ", 1, nullptr, 30, 3, 1},
        {"sale:150", 1, nullptr, 100, 3, 1},
        {"ads:5", 1, nullptr, 0, 5, 1},
        {"ads:0", 1, nullptr, 0, 1, 1},
        {"multiplier:2", 1, nullptr, 0, 3, 2},
        {"foo:1", 1, "unknown effect foo", 0, 3, 1},
        {"sale", 1, "has no ':'", 0, 3, 1},
        {"sale:abc", 1, "is not a whole number", 0, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data ? "'" + *c.data + "'" : "none");
        // The discount is static and outlives the objects of a row, so without this the 30 of one
        // row would show up in the next.
        Kestro::Skyrondel::UI::Skins::Skin::SetSaleDiscount(0);
        // Clicks are counted per row, so those of earlier rows have to go.
        attribution->tracked.clear();
        service->launchData = c.data;
        // A new capture for each row keeps an earlier row's error from deciding this one.
        TestSupport::LogCapture lines;
        NotificationSetup& setup = MakeSetup();
        // Both targets are made after the setup, as in the game scene: the multiplier's
        // creation resets its streak.
        auto* button = Engine::GameObject::Create("Duplicate")->AddComponent<DuplicateDiamondsButton>();
        auto* multiplier = Engine::GameObject::Create("Multiplier")->AddComponent<DiamondMultiplier>();
        StepFrames(1);
        EXPECT_EQ(ClickEvents(), c.clicks);
        EXPECT_EQ(Kestro::Skyrondel::UI::Skins::Skin::SaleDiscount(), c.sale);
        EXPECT_EQ(button->Multiplier(), c.videoFactor);
        EXPECT_EQ(multiplier->Factor(), c.streakFactor);
        if (c.error) EXPECT_TRUE(lines.Contains(Engine::ConsoleSeverity::Error, c.error));
        else EXPECT_FALSE(lines.Contains(Engine::ConsoleSeverity::Error, ""));
        // Everything made for this row goes before the next begins. Otherwise an older setup would
        // still be there to react, or an effect could land on an older button or multiplier.
        for (Engine::Component* made : std::initializer_list<Engine::Component*>{&setup, button, multiplier})
            Engine::Object::DestroyImmediate(made->GetGameObject());
    }
}

TEST_F(NotificationSetupTest, ALaunchEffectWithoutItsTargetIsAWarningNamingIt) {
    service->launchData = "ads:5";
    // The effect "ads" acts on the duplicate button, and none is made here. The launch must get
    // through the frame with just a warning.
    MakeSetup();
    StepFrames(1);
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Warning, "The launch effect ads has no target"));
}

TEST_F(NotificationSetupTest, APauseAfterTheSetupIsGoneSchedulesNothing) {
    NotificationSetup& setup = MakeSetup();
    Engine::Object::DestroyImmediate(setup.GetGameObject());
    // The setup is destroyed at once, before the pause is raised, so this shows that it no longer
    // listens.
    Engine::Runtime::ApplicationPause(true);
    EXPECT_TRUE(service->scheduled.empty());
}

TEST(EditorNotificationScheduler, OnlyLogs) {
    TestSupport::LogCapture log;
    Kestro::Skyrondel::Notifications::EditorNotificationScheduler scheduler;
    Kestro::Skyrondel::Notifications::NotificationData data;
    data.Title = "Title";
    data.Text = "Text";
    // 73 hours are 3 days and 1 hour, so with the 5 seconds the delay is logged as 3.01:00:05.
    data.Delay = std::chrono::hours{73} + std::chrono::seconds{5};
    scheduler.ScheduleNotification(data);
    scheduler.CancelAllScheduledNotifications();
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Info, "Scheduled Notification in 3.01:00:05\nTitle\nText"));
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Info, "Attempted Cancel All"));
    EXPECT_EQ(scheduler.GetNotificationData(), std::nullopt);
}

} // namespace
