#pragma once
// What the desktop video stand-in shows instead of a video, on an object of its own that
// survives scene loads and removes itself once it has answered. Headless it answers the
// given result on the next frame; otherwise it lays an overlay over the game with a
// countdown on real time and a Skip button.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "platform/ads/IRewardedVideoService.h"

#include <cstdint>
#include <optional>

namespace Engine {
class Text;
}

namespace Platform {

class VideoStandInPlayer : public Engine::Behaviour {
public:
    static constexpr const char* Title = "Video (stand-in)";

    // headlessResult set: answer it on the next frame; else show the overlay for `seconds`.
    static VideoStandInPlayer& Play(IRewardedVideoService::ResultCallback onResult,
                                    std::optional<ShowResult> headlessResult, float seconds);

    void Update() override;
    void OnApplicationQuit() override;

    // The overlay's button handler.
    void Skip() { Answer(ShowResult::Skipped); }
    float SecondsLeft() const { return secondsLeft; }

private:
    void BuildOverlay();
    void Answer(ShowResult result);

    IRewardedVideoService::ResultCallback onResult;
    std::optional<ShowResult> headlessResult;
    float secondsLeft = 0;
    std::int64_t shownFrame = 0;
    Engine::Ref<Engine::Text> countdown;
};

} // namespace Platform
