/*
 * Hands notifications to the NotificationScheduler, either one typed into the panel or all the
 * configured ones in quick succession. Awake gathers the input fields, and Schedule reads them by
 * position through the Input enum. ScheduleAll ignores the fields and takes its data from the
 * configuration.
 */
#include "screens/developer/NotificationEditor.h"

#include "config/moduleManagement/ConfigManager.h"
#include "core/templating/TemplateParser.h"
#include "core/utility/IntegerText.h"
#include "engine/base/Console.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "platform/notifications/LocalClock.h"
#include "services/notifications/NotificationScheduler.h"

#include <chrono>
#include <cstdint>
#include <string>

using Kestro::Skyrondel::UI::ColorPallets::NotificationEditor;

ENGINE_REFLECT(NotificationEditor, "Kestro.Skyrondel.UI.ColorPallets.NotificationEditor", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>()
        .Field("feedback", &NotificationEditor::feedback)
#ifdef DEBUG_BUILD
        .Method("Open", &NotificationEditor::Open)
#endif
        .Method("Schedule", &NotificationEditor::Schedule)
        .Method("ScheduleAll", &NotificationEditor::ScheduleAll);
}

namespace Kestro::Skyrondel::UI::ColorPallets {

using Notifications::NotificationData;
using Notifications::NotificationScheduler;

void NotificationEditor::Awake() {
    // The order of the search results must match the Input enum, as nothing else tells the fields
    // apart.
    for (Engine::InputField* field : GetComponentsInChildren<Engine::InputField>(true)) inputs.emplace_back(field);
    GetGameObject()->SetActive(false);
}

#ifdef DEBUG_BUILD
void NotificationEditor::Open() { GetGameObject()->SetActive(true); }
#endif

void NotificationEditor::Schedule() {
    // A missing field reads as empty text, which the number parser below then turns into 0.
    const auto typed = [this](Input input) -> std::string {
        const Engine::InputField* field = static_cast<std::size_t>(input) < inputs.size() ? inputs[input].Get() : nullptr;
        return field ? field->GetText() : std::string();
    };
    const auto whole = [&typed](Input input) -> std::int64_t {
        std::int32_t value = 0;
        return Utility::TryParseInt32(typed(input), value) ? value : 0;
    };
    NotificationData data;
    data.Title = typed(TitleInput);
    data.Text = typed(TextInput);
    // The parts simply add up: 1 hour, 30 minutes and 15 seconds make 5,415 seconds, and 90
    // minutes need no carrying into hours.
    data.Delay = std::chrono::hours(whole(HoursInput)) + std::chrono::minutes(whole(MinutesInput)) + std::chrono::seconds(whole(SecondsInput));
    NotificationScheduler::Instance().ScheduleNotification(data);
    if (Engine::Text* shown = feedback.Get())
        shown->SetText("scheduled notification for " + Platform::LocalClock::Format(Platform::LocalClock::Now() + data.Delay));
}

void NotificationEditor::ScheduleAll() {
    std::int64_t k = 0;
    // The loop variable is a copy, so the new delay and text are not written back to the
    // configured entry.
    for (NotificationData notification : ModuleManagement::ConfigManager::GetAllNotifications()) {
        // The count rises before the text is converted, so a skipped notification still uses up
        // its second: if the second of three fails, the others come after 1 and 3 seconds.
        notification.Delay = std::chrono::seconds(++k);
        try {
            notification.Text = Utility::Templating::TemplateParser::Convert(notification.Text);
        } catch (...) {
            // Caught inside the loop, so one bad text does not keep the rest from being scheduled.
            Engine::Console::ReportCurrentException();
            continue;
        }
        NotificationScheduler::Instance().ScheduleNotification(notification);
    }
}

} // namespace Kestro::Skyrondel::UI::ColorPallets
