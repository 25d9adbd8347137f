/*
 * Routes the events of a video request to callbacks. Each event method names its callback by
 * member pointer, so that Progress can look up the same member first in this set and then in
 * Default. Results pass through Result, which calls OnAnyResult before that lookup; load events go
 * to Progress directly.
 */
#include "services/ads/AdHandler.h"

#include "engine/base/Console.h"
#include "screens/notifications/NoInternetConnectionNotification.h"
#include "services/ads/AdLoadingScreen.h"

namespace Kestro::Skyrondel::Managers::Ads {

namespace {

using Kestro::Skyrondel::Ads::AdLoadingScreen;
using UI::Notifications::NoInternetConnectionNotification;

void WithOverlay(void (AdLoadingScreen::*fade)()) {
    if (AdLoadingScreen* overlay = AdLoadingScreen::Instance()) (overlay->*fade)();
    else Engine::Console::Report(Engine::ConsoleSeverity::Warning, "There is no video loading overlay in the scene");
}

// The skip and complete callbacks stay empty here, so those results pass silently when a handler
// has none of its own.
AdHandler MakeDefault() {
    AdHandler fallback;
    fallback.OnFailCallback = [] {
        if (auto* banner = NoInternetConnectionNotification::Instance()) banner->Show();
        else Engine::Console::Report(Engine::ConsoleSeverity::Warning, "There is no no-internet banner in the scene");
    };
    fallback.OnInitializeCallback = [] { WithOverlay(&AdLoadingScreen::FadeIn); };
    fallback.OnInitializationCompleteCallback = [] { WithOverlay(&AdLoadingScreen::FadeOut); };
    // A failed load must fade the overlay out as well, or it would stay over the popups.
    fallback.OnInitializationFailedCallback = [] { WithOverlay(&AdLoadingScreen::FadeOut); };
    return fallback;
}

} // namespace

AdHandler& AdHandler::Default() {
    static AdHandler fallback = MakeDefault();
    return fallback;
}

// The complete callback takes a copy, which leaves the parameter whole for the move into the skip
// callback.
AdHandler::AdHandler(Action reward, bool allowSkip) : OnCompleteCallback(reward) {
    if (allowSkip) OnSkipCallback = std::move(reward);
}

void AdHandler::Result(AdType type, Action AdHandler::*callback) {
    if (OnAnyResult) OnAnyResult(type);
    Progress(callback);
}

void AdHandler::Progress(Action AdHandler::*callback) {
    if (this->*callback) (this->*callback)();
    else if (const Action& fallback = Default().*callback) fallback();
}

void AdHandler::OnFail(AdType type) { Result(type, &AdHandler::OnFailCallback); }
void AdHandler::OnSkip(AdType type) { Result(type, &AdHandler::OnSkipCallback); }
void AdHandler::OnComplete(AdType type) { Result(type, &AdHandler::OnCompleteCallback); }
void AdHandler::OnInitialize() { Progress(&AdHandler::OnInitializeCallback); }
void AdHandler::OnInitializationComplete() { Progress(&AdHandler::OnInitializationCompleteCallback); }
void AdHandler::OnInitializationFailed() { Progress(&AdHandler::OnInitializationFailedCallback); }

} // namespace Kestro::Skyrondel::Managers::Ads
