#pragma once
// A set of callbacks for one video request, both its result and its load progress. A
// callback left empty falls back to the one of Default, the game's fallback set: a failure
// shows the no-internet banner, and the load progress fades the loading overlay in and out.
// Default finds the banner and the overlay each time it calls them, so it never refers to
// those of a scene that is gone; one that is missing is a warning.
#include "services/ads/AdReceivers.h"

#include <functional>
#include <memory>

namespace Kestro::Skyrondel::Managers::Ads {

using Kestro::Skyrondel::Ads::AdType;

class AdHandler : public Kestro::Skyrondel::Ads::IAdResultHandler, public Kestro::Skyrondel::Ads::IAdLoadHandler {
public:
    using Action = std::function<void()>;

    // The fallback set, made on first use.
    static AdHandler& Default();

    AdHandler() = default;
    // The reward is the complete callback and, when skipping is allowed, the skip callback.
    AdHandler(Action reward, bool allowSkip);

    // Runs first on every result.
    std::function<void(AdType)> OnAnyResult;
    Action OnFailCallback;
    Action OnSkipCallback;
    Action OnCompleteCallback;
    Action OnInitializeCallback;
    Action OnInitializationCompleteCallback;
    Action OnInitializationFailedCallback;

    void OnFail(AdType type) override;
    void OnSkip(AdType type) override;
    void OnComplete(AdType type) override;
    void OnInitialize() override;
    void OnInitializationComplete() override;
    void OnInitializationFailed() override;

private:
    void Result(AdType type, Action AdHandler::*callback);
    void Progress(Action AdHandler::*callback);
};

} // namespace Kestro::Skyrondel::Managers::Ads
