/*
 * Replaces the attribution service with one that turns the calls it gets into text, kept in the
 * order they arrive, so that a test can compare or count plain strings. Events go into a second
 * list as well, which a test can clear without losing the full record.
 */
#pragma once
// The attribution service as a list of the calls it received, one text each.
#include "platform/attribution/IAttributionService.h"

#include <string>
#include <vector>

class FakeAttributionService : public Platform::IAttributionService {
public:
    void RequestAdvertisingId(std::function<void(const std::string&)> onReceived) override {
        calls.push_back("requestAdvertisingId");
        // The answer arrives before this method returns, so a caller has to be ready for it when
        // it asks.
        onReceived("ad-id-1234");
    }
    void AddSessionCallbackParameter(const std::string& key, const std::string& value) override {
        calls.push_back("session " + key + "=" + value);
    }
    void Start(const Platform::AttributionConfig& config) override {
        calls.push_back("start " + config.appToken + (config.environment == Platform::AttributionEnvironment::Production
                                                          ? " production" : " sandbox"));
    }
    void SetOfflineMode(bool offline) override { calls.push_back(offline ? "offline" : "online"); }
    void TrackEvent(const Platform::AttributionEvent& event) override {
        std::string call = "track " + event.EventToken();
        // The parameters are part of the text: a token T with a=1 gives "track T a=1".
        for (const auto& [key, value] : event.CallbackParameters()) call += " " + key + "=" + value;
        calls.push_back(call);
        tracked.push_back(call);
    }
    void OnPause() override { calls.push_back("pause"); }
    void OnResume() override { calls.push_back("resume"); }

    std::vector<std::string> calls;
    std::vector<std::string> tracked;
};
