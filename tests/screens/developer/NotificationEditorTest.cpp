// The developer panel that schedules notifications: a typed one, and every configured one a
// second apart, through the game's scheduler over a recording notification service.
#include "config/moduleManagement/ConfigManager.h"
#include "core/templating/TemplateVars.h"
#include "engine/reflection/Box.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "platform/notifications/LocalClock.h"
#include "platform/notifications/ScriptedNotificationService.h"
#include "screens/developer/NotificationEditor.h"
#include "support/EngineFixture.h"
#include "support/UiBuilder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::GameObject;
using Kestro::Skyrondel::ModuleManagement::ConfigManager;
using Kestro::Skyrondel::UI::ColorPallets::NotificationEditor;

// Each test gets a fresh panel, a pinned clock and a recording service, so a schedule can be
// checked down to the second.
class NotificationEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fixture keeps its own shared pointer to the installed service, and the tests read
        // the recorded notifications back through it.
        Platform::ILocalNotificationService::Install(service);
        // Fire times are compared for equality, so the clock has to stand at a known moment before
        // the editor works one out.
        Platform::LocalClock::Set(now);
        GameObject* panel = TestSupport::UiBox(TestSupport::CanvasRoot(), "NotificationEditor", {270, 480}, {500, 600});
        // The order matters: the tests type into Inputs() by index, so title, text, hours, minutes
        // and seconds must be built in this sequence.
        for (const char* name : {"Title", "Text", "Hours", "Minutes", "Seconds"}) {
            GameObject* input = TestSupport::UiBox(panel, name, {250, 100}, {200, 30});
            input->AddComponent<Engine::InputField>()->textComponent =
                TestSupport::UiBox(input, "Text", {100, 15}, {200, 30})->AddComponent<Engine::Text>();
        }
        Engine::Text* feedback = TestSupport::UiBox(panel, "Feedback", {250, 300}, {400, 30})->AddComponent<Engine::Text>();
        editor = panel->AddComponent<NotificationEditor>();
        editor->feedback = feedback;
    }

    std::shared_ptr<Platform::ScriptedNotificationService> service = std::make_shared<Platform::ScriptedNotificationService>();
    const Platform::LocalTime now = std::chrono::local_days{std::chrono::year{2026} / std::chrono::December / 27} +
                                    std::chrono::hours{12} + std::chrono::minutes{30};
    NotificationEditor* editor = nullptr;
};

TEST_F(NotificationEditorTest, ATypedNotificationIsScheduledAsTypedAfterItsDelay) {
    EXPECT_FALSE(editor->GetGameObject()->ActiveSelf()); // hidden from the start
    ASSERT_EQ(editor->Inputs().size(), 5u);              // inactive fields included
    // Entries follow the input order. The minutes entry is no number and adds nothing to the
    // delay, so 1 hour and 30 seconds remain: 12:30:00 becomes 13:30:30.
    const std::vector<std::string> typed{"Ping", "Come $back", "1", "x", "30"};
    for (std::size_t i = 0; i < typed.size(); ++i) editor->Inputs()[i]->SetText(typed[i]);
    editor->Schedule();
    ASSERT_EQ(service->scheduled.size(), 1u);
    EXPECT_EQ(service->scheduled[0].title, "Ping");
    EXPECT_EQ(service->scheduled[0].text, "Come $back"); // no placeholders filled
    EXPECT_EQ(service->scheduled[0].fireTime, now + std::chrono::hours{1} + std::chrono::seconds{30});
    EXPECT_EQ(editor->feedback->GetText(), "scheduled notification for 12/27/2026 13:30:30");
}

TEST_F(NotificationEditorTest, ScheduleAllSendsEveryConfiguredNotificationASecondApartWithItsPlaceholdersFilled) {
    using Kestro::Skyrondel::Utility::Templating::TemplateVars;
    TemplateVars::RegisterPermanentPlaceholder("devpanel_lives", [] { return Engine::Box(3); });
    Kestro::Modules::ConfigModule::ConfigSheet<Kestro::Skyrondel::Config::NotificationTemplate> sheet;
    // The id doubles as the title, which lets the expectations name records by N and id. Each
    // record carries the same five-hour delay, and the expected times show that ScheduleAll does
    // not use it.
    const auto row = [&](std::int32_t id, std::int32_t group, const char* text) {
        auto made = std::make_shared<Kestro::Skyrondel::Config::NotificationTemplate>();
        made->id = id;
        made->groupId = group;
        made->title = "N" + std::to_string(id);
        made->text = text;
        made->delay = "05:00:00";
        sheet.ConfigItems.push_back(made);
    };
    // Ids 0, 2 and 3 share group 0 while id 1 sits between them in group 1, so grouped order
    // differs from sheet order.
    row(0, 0, "$devpanel_lives lives");
    row(1, 1, "second group");
    row(2, 0, "$devpanel_unknown");
    row(3, 0, "again");
    // ScheduleAll works on the records held by ConfigManager, so the sheet has to be converted
    // first.
    ConfigManager::ConvertNotifications(sheet);
    // Capturing starts before ScheduleAll, or the exception logged for id 2 would be missed.
    TestSupport::LogCapture log;

    editor->ScheduleAll();
    std::vector<std::string> titles, texts;
    std::vector<Platform::LocalTime> times;
    for (const auto& notification : service->scheduled) {
        titles.push_back(notification.title);
        texts.push_back(notification.text);
        times.push_back(notification.fireTime);
    }
    // Group after group; the record whose placeholder is unknown is logged and left out.
    EXPECT_EQ(titles, (std::vector<std::string>{"N0", "N3", "N1"}));
    EXPECT_EQ(texts, (std::vector<std::string>{"3 lives", "again", "second group"}));
    using std::chrono::seconds;
    // The dropped record still uses up its second: N0 goes at 1, id 2 would have gone at 2, N3
    // goes at 3 and N1 at 4.
    EXPECT_EQ(times, (std::vector<Platform::LocalTime>{now + seconds{1}, now + seconds{3}, now + seconds{4}}));
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Exception, "devpanel_unknown"));
    // The configured records themselves keep their own texts.
    EXPECT_EQ(ConfigManager::GetAllNotifications()[0].Text, "$devpanel_lives lives");
}

} // namespace
