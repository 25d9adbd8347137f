#pragma once
// The rewarded video ad service as the game calls it: an interface to initialise (the basic
// one and the placement one, each with the game id), readiness per placement, a placement's
// content (a showable video or nothing) and showing a video with one result callback.
// Stand-in: the phone's ad service does not exist here. The desktop implementation
// (DesktopRewardedVideoService) plays a labelled countdown instead of a video; tests install
// the scripted fake (ScriptedRewardedVideoService). Results arrive on the main thread, in a
// later frame than the call that showed the video.
#include <functional>
#include <memory>
#include <string>

namespace Platform {

// Values as the service reports them.
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };
const char* ShowResultName(ShowResult result); // "Failed", "Skipped", "Finished"; "" for others

enum class AdInterface { Basic, Placement };

// A video held ready for one placement.
struct RewardedVideo {
    std::string placementId;
    int serial = 0; // counts the videos the service handed out
    std::string Describe() const;
};

class IRewardedVideoService {
public:
    using ResultCallback = std::function<void(ShowResult)>;

    virtual ~IRewardedVideoService() = default;

    virtual void Initialize(AdInterface which, const std::string& gameId, bool testMode) = 0;
    virtual bool IsInitialized(AdInterface which) const = 0;
    virtual bool IsReady(AdInterface which, const std::string& placementId) const = 0;
    // A video when the placement is ready, else null.
    virtual std::shared_ptr<RewardedVideo> GetPlacementContent(const std::string& placementId) = 0;
    virtual void Show(const RewardedVideo& video, ResultCallback onResult) = 0;

    // The installed service; the desktop stand-in unless another was installed.
    static IRewardedVideoService& Instance();
    // Null goes back to the desktop stand-in.
    static void Install(std::shared_ptr<IRewardedVideoService> service);
};

} // namespace Platform
