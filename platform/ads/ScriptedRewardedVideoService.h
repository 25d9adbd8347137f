#pragma once
// Stand-in for tests: the rewarded video service under the test's control. Placements are
// ready when the test says so (all of them, or by name); a shown video waits until the test
// answers it. Every call is counted.
#include "platform/ads/IRewardedVideoService.h"

#include <set>
#include <string>
#include <vector>

namespace Platform {

class ScriptedRewardedVideoService : public IRewardedVideoService {
public:
    void Initialize(AdInterface which, const std::string& gameId, bool testMode) override {
        ++initializeCalls;
        lastGameId = gameId;
        lastTestMode = testMode;
        (which == AdInterface::Basic ? basicInitialised : placementInitialised) = true;
    }
    bool IsInitialized(AdInterface which) const override {
        return which == AdInterface::Basic ? basicInitialised : placementInitialised;
    }
    bool IsReady(AdInterface which, const std::string& placementId) const override {
        return IsInitialized(which) && (allReady || ready.count(placementId) > 0);
    }
    std::shared_ptr<RewardedVideo> GetPlacementContent(const std::string& placementId) override {
        if (!IsReady(AdInterface::Placement, placementId)) return nullptr;
        auto video = std::make_shared<RewardedVideo>();
        video->placementId = placementId;
        video->serial = ++served;
        return video;
    }
    void Show(const RewardedVideo& video, ResultCallback onResult) override {
        shown.push_back(video.placementId);
        pending = std::move(onResult);
    }

    void SetAllReady(bool value) { allReady = value; }
    void SetReady(const std::string& placementId, bool value) {
        if (value) ready.insert(placementId);
        else ready.erase(placementId);
    }
    bool IsShowing() const { return static_cast<bool>(pending); }
    // Reports the result of the video being shown; false when none is.
    bool Answer(ShowResult result) {
        if (!pending) return false;
        auto callback = std::move(pending);
        pending = nullptr;
        callback(result);
        return true;
    }

    int initializeCalls = 0;
    std::string lastGameId;
    bool lastTestMode = true;
    std::vector<std::string> shown; // placements, in order
    int served = 0;

private:
    bool basicInitialised = false;
    bool placementInitialised = false;
    bool allReady = false;
    std::set<std::string> ready;
    ResultCallback pending;
};

} // namespace Platform
