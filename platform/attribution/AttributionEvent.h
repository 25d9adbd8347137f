#pragma once
// One event for the attribution service: its event token and its callback parameters, in
// the order they were added.
#include <string>
#include <utility>
#include <vector>

namespace Platform {

class AttributionEvent {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    explicit AttributionEvent(std::string eventToken) : eventToken(std::move(eventToken)) {}

    void AddCallbackParameter(std::string key, std::string value) {
        callbackParameters.emplace_back(std::move(key), std::move(value));
    }

    const std::string& EventToken() const { return eventToken; }
    const Parameters& CallbackParameters() const { return callbackParameters; }

private:
    std::string eventToken;
    Parameters callbackParameters;
};

} // namespace Platform
