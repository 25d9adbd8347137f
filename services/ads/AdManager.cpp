/*
 * Prepares a video per ad type in advance and serves one request at a time. Awake sets up both
 * service interfaces and starts a KeepReady routine for each type, which runs Load whenever its
 * preloader has no ad. StartAd claims the shared request state and starts Request, which takes the
 * prepared video, or waits for one up to the timeout, and shows it. A timeout and the service's
 * answer both end in AdFinished, which frees the state and tells the result receiver.
 */
#include "services/ads/AdManager.h"

#include "config/playerdata/WrappingInt.h"
#include "config/variables/ConfigMapping.h"
#include "engine/base/Console.h"
#include "engine/base/Exceptions.h"
#include "engine/base/ResettableStatic.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "framework/yieldinstructions/WaitUntilWithTimeout.h"
#include "platform/Reachability.h"
#include "platform/Settings.h"

#include <fmt/format.h>

using Kestro::Skyrondel::Managers::Ads::AdManager;

ENGINE_REFLECT(AdManager, "Kestro.Skyrondel.Managers.Ads.AdManager", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>().Field("timeout", &AdManager::timeout);
}

namespace Kestro::Skyrondel::Managers::Ads {

namespace {

using Platform::AdInterface;
using Platform::IRewardedVideoService;
using Platform::ShowResult;

// Kept outside the manager, so a request whose video is on screen still counts after its manager
// has gone.
struct RequestState {
    bool inFlight = false;
    // The manager whose routine is still waiting for a video; once the video is shown only
    // the service's answer ends the request.
    Engine::Ref<AdManager> waitingHost;
};

RequestState& Pending() {
    static Engine::ResettableStatic<RequestState> state;
    return *state;
}

Engine::Ref<AdManager>& InstanceSlot() {
    static Engine::ResettableStatic<Engine::Ref<AdManager>> instance;
    return *instance;
}

void Say(const std::string& line) { Engine::Console::Report(Engine::ConsoleSeverity::Info, line); }

IRewardedVideoService& Service() { return IRewardedVideoService::Instance(); }

bool Ready(const std::string& placement) {
    auto& service = Service();
    return service.IsInitialized(AdInterface::Basic) && service.IsInitialized(AdInterface::Placement) &&
           service.IsReady(AdInterface::Basic, placement) && service.IsReady(AdInterface::Placement, placement);
}

} // namespace

const Utility::Collections::EnumArray<AdType, std::string>& AdManager::PLACEMENT_IDS() {
    static const auto ids = [] {
        Utility::Collections::EnumArray<AdType, std::string> table;
        table[AdType::Video] = "rewardedVideo";
        table[AdType::VideoSkipable] = "video";
        return table;
    }();
    return ids;
}

AdManager* AdManager::Instance() { return InstanceSlot().Get(); }
bool AdManager::IsLoadingAd() { return Pending().inFlight; }

// Without a connection no new video can arrive, so there is nothing to wait for.
float AdManager::AppliedTimeout() const { return Platform::Reachability::IsReachable() ? timeout : 0; }

void AdManager::Awake() {
    InstanceSlot() = this;
    // Must come before the routines start, because Load reads the id from its host.
    GAME_ID = Platform::Settings::Current().Text(GameIdSetting);
    Service().Initialize(AdInterface::Basic, GAME_ID, TEST_MODE);
    Service().Initialize(AdInterface::Placement, GAME_ID, TEST_MODE);
    for (AdType type : preloaders.Keys()) {
        preloaders[type] = std::make_shared<AdPreloader>(PLACEMENT_IDS()[type]);
        StartRoutine(AdPreloader::KeepReady(this, preloaders[type]));
    }
}

// A request still waiting for a video dies with its host's routines; it must not hold
// every later request off.
void AdManager::OnDestroy() {
    // The host is empty once a video is shown, so a manager destroyed then leaves the request to
    // the service's answer.
    if (Pending().waitingHost.Get() == this) Pending() = {};
}

Engine::Routine AdManager::AdPreloader::KeepReady(Engine::Ref<AdManager> host, std::shared_ptr<AdPreloader> self) {
    while (true) {
        if (!self->HasAdPrepared()) co_yield Load(host, self);
        // Gives the frame back on each pass; without it the loop would never yield while an ad is
        // prepared.
        co_yield Engine::WaitForEndOfFrame{};
    }
}

Engine::Routine AdManager::AdPreloader::Load(Engine::Ref<AdManager> host, std::shared_ptr<AdPreloader> self) {
    const std::string gameId = host ? host->GAME_ID : "";
    Service().Initialize(AdInterface::Basic, gameId, TEST_MODE);
    Service().Initialize(AdInterface::Placement, gameId, TEST_MODE);
    Say(fmt::format("Attempting download of new Ad ({})", self->placementId));
    while (!Platform::Reachability::IsReachable()) co_yield nullptr;
    const std::string placement = self->placementId;
    while (!Ready(placement)) co_yield nullptr;
    self->ad = Service().GetPlacementContent(placement);
    // The service may hand back no content; the log then says NULL, and KeepReady asks again on
    // its next pass whether an ad is prepared.
    Say(fmt::format("Received {}: {}", placement, self->ad ? self->ad->Describe() : "NULL"));
}

void AdManager::StartAd(AdType type, AdResultReceiver result, AdLoadReceiver load) {
    auto& request = Pending();
    // A request made while another is in flight is dropped, and neither of its receivers is
    // called.
    if (request.inFlight) return;
    // Claimed before the routine starts, so a receiver that calls StartAd from OnInitialize is
    // turned away.
    request.inFlight = true;
    request.waitingHost = this;
    StartRoutine(Request(this, type, std::move(result), std::move(load)));
}

Engine::Routine AdManager::Request(Engine::Ref<AdManager> self, AdType type, AdResultReceiver result,
                                   AdLoadReceiver load) {
    Say("Trying to read Ad: " + Kestro::Skyrondel::Ads::AdTypeName(type));
    std::shared_ptr<AdPreloader> preloader = self->preloaders[type];
    if (load) load->OnInitialize();
    if (!preloader->HasAdPrepared()) {
        const float wait = self->AppliedTimeout();
        Say(fmt::format("No Ad was prepared. Try to load an ad for {}s", wait));
        // This routine loads nothing itself: it watches the preloader that KeepReady fills. The
        // lambda shares ownership, so the preloader outlives the wait.
        auto until = std::make_shared<Utility::YieldInstructions::WaitUntilWithTimeout>(
            [preloader] { return preloader->HasAdPrepared(); }, wait);
        // The yield gets the base type, while the derived pointer is kept to ask TimedOut
        // afterwards.
        const std::shared_ptr<Engine::CustomYieldInstruction> instruction = until;
        co_yield instruction;
        if (until->TimedOut()) {
            Say("load timed out");
            // The load receiver hears of the failure before the result receiver does, so the load
            // display can close first.
            if (load) load->OnInitializationFailed();
            Pending().waitingHost.Reset();
            AdFinished(ShowResult::Failed, type, result, load);
            co_return;
        }
    }
    Say("received ad");
    const std::shared_ptr<Platform::RewardedVideo> video = preloader->Take();
    Say("Displaying ad " + video->Describe());
    if (load) load->OnInitializationComplete();
    // Must come before Show: from here on OnDestroy no longer frees the request, so no second one
    // can start over a running video.
    Pending().waitingHost.Reset();
    // The callback holds the receivers by value and not the manager, so the answer can still be
    // delivered when the manager is gone.
    Service().Show(*video, [type, result, load](ShowResult answer) { AdFinished(answer, type, result, load); });
}

void AdManager::AdFinished(ShowResult result, AdType type, const AdResultReceiver& receiver, const AdLoadReceiver&) {
    // Freed before the receivers run, so a callback may start the next request at once. Clearing
    // it afterwards would wipe out that new request.
    Pending() = {};
    const char* name = Platform::ShowResultName(result);
    Say(std::string("Ad finished: ") + (*name ? name : std::to_string(static_cast<int>(result)).c_str()));
    // A skipped video counts as watched, a failure or timeout does not.
    if (result == ShowResult::Finished || result == ShowResult::Skipped) {
        auto& mapping = *Utility::ConfigInstruction::ConfigHelpers::ConfigMapping::Instance();
        mapping.SetAdsWatched(WrappingAdd(mapping.AdsWatched(), 1));
    }
    switch (result) {
    case ShowResult::Finished:
        if (receiver) receiver->OnComplete(type);
        return;
    case ShowResult::Skipped:
        if (receiver) receiver->OnSkip(type);
        return;
    case ShowResult::Failed:
        if (receiver) receiver->OnFail(type);
        return;
    }
    // Each known result has returned above. The request is already free here, so an unknown answer
    // does not block later ones.
    throw Engine::ArgumentOutOfRangeException(Engine::ArgumentOutOfRangeException::DefaultText, "result",
                                              std::to_string(static_cast<int>(result)));
}

} // namespace Kestro::Skyrondel::Managers::Ads
