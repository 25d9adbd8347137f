#pragma once
// Asks the player for a star rating when the win screen closes, once 5 minutes of game time
// have run since the game started or since the prompt was last put off. Good ratings open
// the store page, others the support page; once rated or declined it never shows again. A
// page that nothing opened counts as put off.
// The scene binds its buttons to OpenRatingUrl, Later and Never.
#include "engine/base/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "framework/singletons/SingletonBehaviour.h"

#include <cstdint>
#include <future>
#include <string>

namespace Kestro::Skyrondel::UI::Rating {

class StarRating;

class RatingPopup : public Utility::Singletons::SingletonBehaviour<RatingPopup> {
public:
    static constexpr std::int32_t GoodRatingThreshold = 4;
    static constexpr const char* AndroidRatingUrl = "market://details?id=com.kestro.skyrondel";
    static constexpr const char* SupportUrlSetting = "SupportUrl";
    static constexpr const char* RatedKey = "rated_game";
    static constexpr const char* TimerName = "rating";
    static constexpr float WaitSeconds = 5 * 60;

    static bool HasRated();
    static void SetRated();

    void Awake() override;

    // Arms the wait on the game-time timer "rating".
    void ScheduleShow();
    void WinScreenOnClose();
    void Show();
    // Permanent: never asks again; otherwise waits another 5 minutes. Then shrinks away.
    void Close(bool permanent);
    void Later() { Close(false); }
    void Never() { Close(true); }
    // With a chosen value: opens the matching page; closes for good once it opened, else as
    // Later does.
    void OpenRatingUrl();
    std::string GetRatingUrl() const;

    bool TimerExpired() const { return timerExpired; }

private:
    void ScaleTo(float scale, float bounceSeconds, std::int32_t bounceCount);
    static Engine::Routine AwaitPage(Engine::Ref<RatingPopup> self, std::shared_future<bool> opened);

    Engine::Ref<StarRating> starRating;
    bool timerExpired = false;
    bool opening = false;
};

} // namespace Kestro::Skyrondel::UI::Rating
