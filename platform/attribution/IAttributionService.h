#pragma once
// The mobile attribution service as the game calls it. Its one implementation here is the
// recording stand-in (RecordingAttributionService), which sends nothing; tests install a
// scripted fake. Callbacks arrive on the main thread.
#include "platform/attribution/AttributionConfig.h"
#include "platform/attribution/AttributionEvent.h"

#include <functional>
#include <memory>
#include <string>

namespace Platform {

class IAttributionService {
public:
    virtual ~IAttributionService() = default;

    virtual void RequestAdvertisingId(std::function<void(const std::string&)> onReceived) = 0;
    virtual void AddSessionCallbackParameter(const std::string& key, const std::string& value) = 0;
    virtual void Start(const AttributionConfig& config) = 0;
    virtual void SetOfflineMode(bool offline) = 0;
    virtual void TrackEvent(const AttributionEvent& event) = 0;
    virtual void OnPause() = 0;
    virtual void OnResume() = 0;

    // The installed service; the recording stand-in unless another was installed.
    static IAttributionService& Instance();
    // Null goes back to the recording stand-in.
    static void Install(std::shared_ptr<IAttributionService> service);
};

} // namespace Platform
