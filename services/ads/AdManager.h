#pragma once
// The front of the rewarded video service: it keeps one video ready per ad kind in the
// background, lets one request run at a time (a request while one runs is dropped without
// any callback), waits up to `timeout` seconds of game time for a video when none is ready
// (no wait at all while the network is unreachable), shows it and routes the result to the
// caller's receivers. Every skipped or completed video adds one to the watched-ads statistic.
#include "core/collections/EnumArray.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "platform/ads/IRewardedVideoService.h"
#include "services/ads/AdReceivers.h"

#include <memory>
#include <string>

namespace Kestro::Skyrondel::Managers::Ads {

using Kestro::Skyrondel::Ads::AdLoadReceiver;
using Kestro::Skyrondel::Ads::AdResultReceiver;
using Kestro::Skyrondel::Ads::AdType;

class AdManager : public Engine::Behaviour {
public:
    // A video held ready for one placement, reloaded in the background once taken.
    class AdPreloader {
    public:
        explicit AdPreloader(std::string placementId) : placementId(std::move(placementId)) {}
        const std::string& PlacementId() const { return placementId; }
        bool HasAdPrepared() const { return ad != nullptr; }
        std::shared_ptr<Platform::RewardedVideo> Take() { return std::move(ad); }

        // For the life of its host: loads whenever nothing is held.
        static Engine::Routine KeepReady(Engine::Ref<AdManager> host, std::shared_ptr<AdPreloader> self);

    private:
        static Engine::Routine Load(Engine::Ref<AdManager> host, std::shared_ptr<AdPreloader> self);

        std::string placementId;
        std::shared_ptr<Platform::RewardedVideo> ad;
    };

    static const Utility::Collections::EnumArray<AdType, std::string>& PLACEMENT_IDS();
    static constexpr const char* GameIdSetting = "AdGameId";
    static constexpr bool TEST_MODE = false;

    // The manager of the loaded scene; null when it has none.
    static AdManager* Instance();
    static bool IsLoadingAd();

    // How long a request waits for a video when none is ready; may be changed in the scene.
    float timeout = 5;
    // `timeout` while the device reports network reachability, else 0.
    float AppliedTimeout() const;

    void StartAd(AdType type, AdResultReceiver result = nullptr, AdLoadReceiver load = nullptr);
    // One object receiving both the result and the load progress (an AdHandler).
    template <class T>
        requires std::derived_from<T, Kestro::Skyrondel::Ads::IAdResultHandler> &&
                 std::derived_from<T, Kestro::Skyrondel::Ads::IAdLoadHandler>
    void StartAd(AdType type, std::shared_ptr<T> receiver) {
        StartAd(type, AdResultReceiver(receiver), AdLoadReceiver(receiver));
    }

    // Ends the request: logs the result, counts a skipped or finished video as watched and
    // calls the result receiver. A result outside the three throws ArgumentOutOfRange
    // ("result").
    static void AdFinished(Platform::ShowResult result, AdType type, const AdResultReceiver& receiver,
                           const AdLoadReceiver& load);

    AdPreloader& Preloader(AdType type) { return *preloaders[type]; }

    void Awake() override;
    void OnDestroy() override;

private:
    static Engine::Routine Request(Engine::Ref<AdManager> self, AdType type, AdResultReceiver result,
                                   AdLoadReceiver load);

    std::string GAME_ID;
    Utility::Collections::EnumArray<AdType, std::shared_ptr<AdPreloader>> preloaders;
};

} // namespace Kestro::Skyrondel::Managers::Ads
