/*
 * Turns each service call into a small JSON object and appends it to a file through Record. The
 * file is opened and closed for each entry, so no state is kept between calls and earlier lines
 * stay in place. Write errors end in Record and do not reach the game.
 */
#include "platform/attribution/RecordingAttributionService.h"

#include "platform/DataDirectory.h"
#include "platform/WriteFailures.h"
#include "platform/PlatformLog.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace Platform {

namespace {

nlohmann::json ParametersOf(const AttributionEvent::Parameters& parameters) {
    nlohmann::json object = nlohmann::json::object();
    // A JSON object holds a key once, so of two parameters with the same key the later value is
    // recorded; keys come out sorted, not in the order added.
    for (const auto& [key, value] : parameters) object[key] = value;
    return object;
}

const char* EnvironmentName(AttributionEnvironment environment) {
    return environment == AttributionEnvironment::Production ? "production" : "sandbox";
}

} // namespace

void RecordingAttributionService::RequestAdvertisingId(std::function<void(const std::string&)> onReceived) {
    // The callback runs before this function returns, so the caller must be ready for it
    // beforehand.
    onReceived("");
}

void RecordingAttributionService::AddSessionCallbackParameter(const std::string& key, const std::string& value) {
    Record({{"call", "addSessionCallbackParameter"}, {"key", key}, {"value", value}});
}

void RecordingAttributionService::Start(const AttributionConfig& config) {
    // Of the config just these two values are recorded, which keeps the credentials out of the
    // file.
    Record({{"call", "start"}, {"environment", EnvironmentName(config.environment)},
            {"logLevel", static_cast<int>(config.logLevel)}});
}

void RecordingAttributionService::SetOfflineMode(bool offline) {
    Record({{"call", "setOfflineMode"}, {"offline", offline}});
}

void RecordingAttributionService::TrackEvent(const AttributionEvent& event) {
    Record({{"call", "trackEvent"}, {"eventToken", event.EventToken()},
            {"callbackParameters", ParametersOf(event.CallbackParameters())}});
}

void RecordingAttributionService::OnPause() { Record({{"call", "onPause"}}); }

void RecordingAttributionService::OnResume() { Record({{"call", "onResume"}}); }

void RecordingAttributionService::Record(const nlohmann::json& entry) const {
    try {
        const std::filesystem::path file = DataDirectory::Get() / FileName;
        std::ofstream out(file, std::ios::app | std::ios::binary);
        // An indent of -1 keeps the entry on one line. Invalid UTF-8 is replaced, where the
        // default handler would throw and lose the entry.
        out << entry.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        // Flushed before the check, since a full disk may show up when the buffer is written out.
        out.flush();
        if (!out) ReportWriteFailure(file, std::strerror(errno));
    } catch (const std::exception& error) {
        LogWarning(std::string("The attribution record could not be written: ") + error.what());
    }
}

} // namespace Platform
