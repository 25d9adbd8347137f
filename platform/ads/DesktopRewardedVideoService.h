#pragma once
// Stand-in for the phone's rewarded video service: it shows no video. A placement is ready
// once "AdReadySeconds" of real time have passed since the service was initialised, while
// the network is reachable (Platform::Reachability). In a window, showing puts an overlay on
// top of the game ("Video (stand-in)", a countdown of "AdDurationSeconds" and a Skip button):
// the countdown running out is Finished, Skip or closing the window Skipped. Headless it
// answers "AdHeadlessResult" on the next frame. It never pauses the application.
#include "platform/ads/IRewardedVideoService.h"

#include <array>
#include <optional>

namespace Platform {

class DesktopRewardedVideoService : public IRewardedVideoService {
public:
    // The settings it reads (SettingRules.h lists the texts the last may hold).
    static constexpr const char* ReadySecondsSetting = "AdReadySeconds";
    static constexpr const char* DurationSecondsSetting = "AdDurationSeconds";
    static constexpr const char* HeadlessResultSetting = "AdHeadlessResult";

    // Headless runs answer by setting instead of showing the overlay.
    static void SetHeadless(bool headless);

    void Initialize(AdInterface which, const std::string& gameId, bool testMode) override;
    bool IsInitialized(AdInterface which) const override;
    bool IsReady(AdInterface which, const std::string& placementId) const override;
    std::shared_ptr<RewardedVideo> GetPlacementContent(const std::string& placementId) override;
    void Show(const RewardedVideo& video, ResultCallback onResult) override;

private:
    // Real time of the first initialisation of each interface.
    std::array<std::optional<double>, 2> initialisedAt;
    int served = 0;
};

} // namespace Platform
