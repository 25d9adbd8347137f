#pragma once
// The desktop stand-in for the attribution service. It never sends anything: every call
// that would reach the service is appended as one JSON line to "attribution.jsonl" in the
// data directory, so a developer can see what would have been reported. The app token and
// the app secret are never written. The desktop has no advertising id: it answers with an
// empty one at once. A record that cannot be written is reported and dropped; the game
// goes on.
#include "platform/attribution/IAttributionService.h"

#include <nlohmann/json_fwd.hpp>

namespace Platform {

class RecordingAttributionService : public IAttributionService {
public:
    static constexpr const char* FileName = "attribution.jsonl";

    void RequestAdvertisingId(std::function<void(const std::string&)> onReceived) override;
    void AddSessionCallbackParameter(const std::string& key, const std::string& value) override;
    void Start(const AttributionConfig& config) override;
    void SetOfflineMode(bool offline) override;
    void TrackEvent(const AttributionEvent& event) override;
    void OnPause() override;
    void OnResume() override;

private:
    void Record(const nlohmann::json& entry) const;
};

} // namespace Platform
