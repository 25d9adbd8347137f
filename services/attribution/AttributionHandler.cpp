/*
 * Sends player actions to the attribution service. Awake makes the handler current and calls
 * Initialize, which settles the user id and starts the service. Events then pass through
 * SendEvent, which refuses while offline and otherwise adds both ids. Once-only events go through
 * SendUniqueEvent first: it checks the recorded keys, and records a new one after SendEvent
 * returns true. userID is filled in by Initialize alone, so an event sent earlier would carry an
 * empty one.
 */
#include "services/attribution/AttributionHandler.h"

#include "services/attribution/AttributionUniqueEvents.h"
#include "engine/base/Console.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Random.h"
#include "engine/base/ResettableStatic.h"
#include "engine/scene/Ref.h"
#include "platform/PlainPreferences.h"
#include "platform/Reachability.h"
#include "platform/Settings.h"
#include "platform/attribution/IAttributionService.h"

#include <chrono>
#include <ctime>

using Kestro::Skyrondel::Serialization::AttributionUniqueEvents;

namespace {

Engine::Ref<AttributionHandler>& InstanceSlot() {
    static Engine::ResettableStatic<Engine::Ref<AttributionHandler>> instance;
    return *instance;
}

void Report(const std::string& message) { Engine::Console::Report(Engine::ConsoleSeverity::Info, message); }

// The local date and time in 100-nanosecond steps since 1 January of year 1.
std::int64_t LocalTicks() {
    constexpr std::int64_t TicksAtUnixEpoch = 621355968000000000;
    constexpr std::int64_t TicksPerSecond = 10000000;
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, TicksPerSecond>>>(
        now.time_since_epoch());
    // The system clock counts in UTC, so the zone's offset is added to get local time: an offset
    // of 3600 seconds adds 36,000,000,000 ticks.
    return TicksAtUnixEpoch + sinceEpoch.count() + static_cast<std::int64_t>(local.tm_gmtoff) * TicksPerSecond;
}

// The event's value with the parameter folded in, in 32-bit arithmetic.
std::string UniqueKey(EventNames name, std::int32_t parameter) {
    // Unsigned, so that shifting a large or negative parameter just drops its top bits. SkinBought
    // (8) with skin 3 gives 8 ^ 12 = 4, and the full key becomes "SkinBought4". These keys are
    // stored, so another formula would no longer match the recorded ones.
    const auto folded = static_cast<std::uint32_t>(name) ^ (static_cast<std::uint32_t>(parameter) << 2);
    return std::to_string(static_cast<std::int32_t>(folded));
}

} // namespace

AttributionHandler::AttributionHandler() {
    const Platform::Settings& settings = Platform::Settings::Current();
    PureGameID = settings.Text("AttributionPureGameId");
    AppSecret = settings.Integer("AttributionAppSecret");
    Info1 = settings.Integer("AttributionAppSecretInfo1");
    Info2 = settings.Integer("AttributionAppSecretInfo2");
    Info3 = settings.Integer("AttributionAppSecretInfo3");
    Info4 = settings.Integer("AttributionAppSecretInfo4");
    AppToken = settings.Text("AttributionAppToken");
    // Each token's setting is named after its event, as in "AttributionEventTokenSkinBought".
    for (EventNames name : events.Keys()) events[name] = settings.Text("AttributionEventToken" + EventNameText(name));
}

AttributionHandler* AttributionHandler::Instance() { return InstanceSlot().Get(); }

void AttributionHandler::Awake() {
    Behaviour::Awake();
    InstanceSlot() = this;
    Initialize();
}

void AttributionHandler::OnApplicationPause(bool paused) {
    Platform::IAttributionService& service = Platform::IAttributionService::Instance();
    if (paused) service.OnPause();
    else service.OnResume();
}

void AttributionHandler::Initialize() {
    if (_IsInitialized) return;
    Platform::IAttributionService& service = Platform::IAttributionService::Instance();
    service.RequestAdvertisingId([](const std::string&) { Report("attribution: advertising id received"); });
    Platform::AttributionConfig config(AppToken, Platform::AttributionEnvironment::Production);
    // Must come before the session parameters, which hand the id to the service ahead of Start.
    userID = GetUserId();
    config.SetAppSecret(AppSecret, Info1, Info2, Info3, Info4);
    config.SetLogLevel(Platform::AttributionLogLevel::Info);
    service.AddSessionCallbackParameter("userID", userID);
    service.AddSessionCallbackParameter("puregameID", PureGameID);
    service.Start(config);
    // Set last, so an exception on the way leaves it false and a later call tries again.
    _IsInitialized = true;
    Report("attribution: service initialized");
}

std::string AttributionHandler::GetUserId() {
    Platform::PlainPreferences& preferences = Platform::PlainPreferences::Shared();
    if (preferences.HasKey(UserKey)) return preferences.GetString(UserKey);
    const std::string id = ComposeUserId(std::to_string(LocalTicks()), Engine::Random::Range(0, 9999));
    preferences.SetString(UserKey, id);
    try {
        // Saved at once: an id lost to a crash before quitting would count as a new install.
        preferences.Save();
    } catch (const Engine::IOException& error) {
        // A failed save is no reason to stop: the id is already set in the preferences and is
        // still returned.
        Engine::Console::Report(Engine::ConsoleSeverity::Warning, error.Message());
    }
    return id;
}

std::string AttributionHandler::ComposeUserId(const std::string& ticks, std::int32_t randomNumber) {
    const std::size_t tail = ticks.size() < 9 ? 0 : ticks.size() - 9;
    // Ticks "638400000123456789" and number 42 give "123456789" + "638400" + "42", 17 characters;
    // keeping the last 16 leaves "2345678963840042". Ticks shorter than nine digits are taken
    // whole.
    std::string id = ticks.substr(tail) + ticks.substr(0, 6) + std::to_string(randomNumber);
    if (id.size() > 16) id = id.substr(id.size() - 16);
    // For nothing but zeros the search returns npos; the min turns that into the length, so the
    // result is an empty string instead of an exception from substr.
    return id.substr(std::min(id.find_first_not_of('0'), id.size()));
}

Platform::AttributionEvent AttributionHandler::MakeEvent(EventNames name) const {
    return Platform::AttributionEvent(events[name]);
}

// The result of SendEvent is dropped, so a basic event raised offline is not kept for later, and
// one raised online may be sent any number of times.
void AttributionHandler::SendBasicEvent(EventNames name) { SendEvent(MakeEvent(name), name); }

void AttributionHandler::SendSkinBoughtEvent(std::int32_t skinId) {
    SendOnceWithParameter(EventNames::SkinBought, "skinId", skinId);
}

void AttributionHandler::SendSkinUnlockEvent(std::int32_t unlockCount) {
    // The count goes out under the LevelAchieved token, and its recorded keys start with that name
    // too.
    SendOnceWithParameter(EventNames::LevelAchieved, "value", unlockCount);
}

void AttributionHandler::SendOnceWithParameter(EventNames name, const char* parameter, std::int32_t value) {
    Platform::AttributionEvent event = MakeEvent(name);
    // The service receives the plain value; the folded number serves only as the key.
    event.AddCallbackParameter(parameter, std::to_string(value));
    SendUniqueEvent(std::move(event), name, UniqueKey(name, value));
}

void AttributionHandler::SendUniqueEvent(Platform::AttributionEvent event, EventNames name, const std::string& key) {
    const std::string fullKey = EventNameText(name) + key;
    if (AttributionUniqueEvents::Contains(fullKey)) {
        Report("blocked duplicate event " + fullKey);
        return;
    }
    if (SendEvent(std::move(event), name)) AttributionUniqueEvents::Add(fullKey);
}

bool AttributionHandler::SendEvent(Platform::AttributionEvent event, EventNames name) {
    Platform::IAttributionService& service = Platform::IAttributionService::Instance();
    if (!Platform::Reachability::IsReachable()) {
        // The mode changes only when an event is sent: it stays offline until the next event finds
        // the network reachable.
        service.SetOfflineMode(true);
        return false;
    }
    service.SetOfflineMode(false);
    event.AddCallbackParameter("userID", userID);
    event.AddCallbackParameter("puregameID", PureGameID);
    Report("attribution event " + EventNameText(name));
    service.TrackEvent(event);
    return true;
}
