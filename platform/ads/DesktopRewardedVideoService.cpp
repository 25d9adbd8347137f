/*
 * Simulates ad loading with a clock: initialising an interface stores a start time, and readiness
 * compares the time since then with a setting. Content is handed out under the placement
 * interface's readiness alone. Showing delegates to VideoStandInPlayer, which later calls the
 * result callback.
 */
#include "platform/ads/DesktopRewardedVideoService.h"

#include "engine/base/ResettableStatic.h"
#include "engine/time/Time.h"
#include "platform/Reachability.h"
#include "platform/Settings.h"
#include "platform/ads/VideoStandInPlayer.h"

namespace Platform {

namespace {

bool& Headless() {
    static Engine::ResettableStatic<bool> headless(false);
    return *headless;
}

ShowResult HeadlessResult() {
    const std::string text = Settings::Current().Text(DesktopRewardedVideoService::HeadlessResultSetting);
    if (text == "Skipped") return ShowResult::Skipped;
    if (text == "Failed") return ShowResult::Failed;
    return ShowResult::Finished; // the settings refuse any other text
}

} // namespace

void DesktopRewardedVideoService::SetHeadless(bool headless) { Headless() = headless; }

void DesktopRewardedVideoService::Initialize(AdInterface which, const std::string&, bool) {
    auto& at = initialisedAt[static_cast<std::size_t>(which)];
    // A repeated call keeps the first time, so it does not restart the wait.
    if (!at) at = Engine::Time::RealtimeExact();
}

bool DesktopRewardedVideoService::IsInitialized(AdInterface which) const {
    return initialisedAt[static_cast<std::size_t>(which)].has_value();
}

bool DesktopRewardedVideoService::IsReady(AdInterface which, const std::string&) const {
    const auto& at = initialisedAt[static_cast<std::size_t>(which)];
    // The empty check comes first because *at needs a value. Initialised at 10.0 with a setting of
    // 3, the interface is ready from 13.0 on, if the network is reachable.
    return at && Reachability::IsReachable() &&
           Engine::Time::RealtimeExact() - *at >= Settings::Current().Float(ReadySecondsSetting);
}

std::shared_ptr<RewardedVideo> DesktopRewardedVideoService::GetPlacementContent(const std::string& placementId) {
    if (!IsReady(AdInterface::Placement, placementId)) return nullptr;
    auto video = std::make_shared<RewardedVideo>();
    video->placementId = placementId;
    // Incremented before use, so the first video has serial 1.
    video->serial = ++served;
    return video;
}

void DesktopRewardedVideoService::Show(const RewardedVideo&, ResultCallback onResult) {
    const auto seconds = static_cast<float>(Settings::Current().Float(DurationSecondsSetting));
    // An engaged optional selects the player's headless path; nullopt makes it build the overlay
    // and count down.
    VideoStandInPlayer::Play(std::move(onResult), Headless() ? std::optional(HeadlessResult()) : std::nullopt, seconds);
}

} // namespace Platform
