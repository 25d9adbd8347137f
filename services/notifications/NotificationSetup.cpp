/*
 * Ties notifications to the application's life cycle and turns launch data into a change in the
 * game. EvaluateNotificationData splits the data at its colon, ParseValue checks the number and
 * Apply picks the target; an engine exception from any of these steps ends in Start, which logs
 * it. Pausing leads to ScheduleNotifications, which draws one record per group, and resuming
 * clears what was scheduled. Scheduling, cancelling and reading launch data all go through the
 * shared NotificationScheduler.
 */
#include "services/notifications/NotificationSetup.h"

#include "config/moduleManagement/ConfigManager.h"
#include "core/templating/TemplateParser.h"
#include "engine/base/Exceptions.h"
#include "engine/base/WhiteSpace.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/base/Console.h"
#include "screens/DiamondMultiplier.h"
#include "screens/DuplicateDiamondsButton.h"
#include "screens/Skin.h"
#include "services/attribution/AttributionHandler.h"
#include "services/notifications/NotificationScheduler.h"

#include <charconv>

using Kestro::Skyrondel::Notifications::NotificationSetup;

ENGINE_REFLECT(NotificationSetup, "Kestro.Skyrondel.Notifications.NotificationSetup", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>();
}

namespace Kestro::Skyrondel::Notifications {

namespace {

void Warn(const std::string& line) { Engine::Console::Report(Engine::ConsoleSeverity::Warning, line); }

// from_chars accepts a leading minus but no plus, so a plus is stepped over first: "+20" gives 20.
// Requiring the parse to end at the last character refuses "20%", and a number too large for 32
// bits is refused through the error code.
std::int32_t ParseValue(const std::string& text) {
    std::int32_t value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (!text.empty() && *begin == '+') ++begin;
    auto [at, error] = std::from_chars(begin, end, value);
    if (text.empty() || error != std::errc() || at != end)
        throw Engine::FormatException("the launch data value '" + text + "' is not a whole number");
    return value;
}

// Sets the effect's target when the scene has it; false when it has not.
bool Apply(const std::string& effect, std::int32_t value) {
    if (effect == "multiplier") {
        auto* multiplier = UI::Diamonds::DiamondMultiplier::Instance();
        if (multiplier) multiplier->SetFactor(value);
        return multiplier != nullptr;
    }
    if (effect == "ads") {
        auto* button = UI::Diamonds::DuplicateDiamondsButton::Instance();
        if (button) button->SetMultiplier(value);
        return button != nullptr;
    }
    if (effect == "sale") {
        // The discount is set through a static call and needs no object in the scene, so this
        // effect always counts as applied.
        UI::Skins::Skin::SetSaleDiscount(value);
        return true;
    }
    throw Engine::ArgumentException("unknown effect " + effect);
}

} // namespace

void NotificationSetup::Awake() {
    NotificationScheduler::Instance().CancelAllScheduledNotifications();
}

// The targets of a launch effect may be made after the setup; on the first frame all are.
void NotificationSetup::Start() {
    try {
        EvaluateNotificationData();
    } catch (const Engine::Exception& error) {
        Engine::Console::Report(Engine::ConsoleSeverity::Error, error.Message());
    }
}

void NotificationSetup::EvaluateNotificationData() {
    const std::optional<std::string> data = NotificationScheduler::Instance().GetNotificationData();
    if (!data || Engine::IsNullOrWhiteSpace(*data)) return;
    // The click is reported before the text is parsed, so malformed launch data counts as a click
    // too; without an attribution handler nothing is sent.
    if (auto* attribution = AttributionHandler::Instance()) attribution->SendNotificationClicked();
    const auto colon = data->find(':');
    if (colon == std::string::npos) throw Engine::FormatException("the launch data '" + *data + "' has no ':' before its value");
    const std::string effect(Engine::TrimWhiteSpace(std::string_view(*data).substr(0, colon)));
    const std::string rest = data->substr(colon + 1);
    // The value ends at a second colon if there is one: "sale : 20 : x" gives the effect "sale"
    // and the value "20". Without one, find returns npos and substr takes the whole rest.
    const std::string valueText(Engine::TrimWhiteSpace(std::string_view(rest).substr(0, rest.find(':'))));
    const std::int32_t value = ParseValue(valueText);
    if (!Apply(effect, value)) Warn("The launch effect " + effect + " has no target in the scene");
}

void NotificationSetup::ScheduleNotifications() {
    using ModuleManagement::ConfigManager;
    const std::int32_t groups = ConfigManager::GetNotificationGroupCount();
    for (std::int32_t group = 0; group < groups; ++group) {
        // The record is a local object, so filling in its text leaves the configuration's own
        // record alone.
        NotificationData notification = ConfigManager::GetRandomNotificationFromGroup(group);
        notification.Text = Utility::Templating::TemplateParser::Convert(notification.Text);
        NotificationScheduler::Instance().ScheduleNotification(notification);
    }
}

void NotificationSetup::OnApplicationPause(bool paused) {
    auto& scheduler = NotificationScheduler::Instance();
    if (paused) {
        Warn("start pause");
        // Clearing first keeps a repeated pause from leaving two sets of notifications scheduled.
        scheduler.CancelAllScheduledNotifications();
        ScheduleNotifications();
    } else {
        Warn("pause end");
        scheduler.CancelAllScheduledNotifications();
    }
}

void NotificationSetup::OnApplicationFocus(bool focused) { Warn(focused ? "regain focus" : "lost focus"); }

} // namespace Kestro::Skyrondel::Notifications
