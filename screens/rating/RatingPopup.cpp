/*
 * Decides when the rating prompt comes up and what each way out of it leaves behind. The timer
 * only sets a flag, which the win screen's close event reads, so the prompt waits for the next
 * close after the time has run out. Every way out passes through Close, which either saves the
 * rated key or clears the flag and arms the timer anew. Opening a page is answered through a
 * future, so a routine waits for it before closing.
 */
#include "screens/rating/RatingPopup.h"

#include "engine/base/Console.h"
#include "engine/base/RecyclingPool.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "framework/animations/ScalingAnimation.h"
#include "framework/extensions/BehaviourAnimationExtension.h"
#include "framework/timing/Timer.h"
#include "platform/PlainPreferences.h"
#include "platform/Settings.h"
#include "platform/UrlOpener.h"
#include "screens/WinScreen.h"
#include "screens/rating/StarRating.h"

#include <chrono>
#include <memory>

using Kestro::Skyrondel::UI::Rating::RatingPopup;

ENGINE_REFLECT(RatingPopup, "Kestro.Skyrondel.UI.Rating.RatingPopup", Engine::ModuleNames::Game) {
    type.Base<Kestro::Skyrondel::Utility::Singletons::SingletonBehaviour<RatingPopup>>()
        .Method("Show", &RatingPopup::Show)
        .Method("Later", &RatingPopup::Later)
        .Method("Never", &RatingPopup::Never)
        .Method("OpenRatingUrl", &RatingPopup::OpenRatingUrl);
}

namespace Kestro::Skyrondel::UI::Rating {

// The key stands for declined as well as rated, since Never also ends in SetRated.
bool RatingPopup::HasRated() { return Platform::PlainPreferences::Shared().GetInt(RatedKey, 0) == 1; }

void RatingPopup::SetRated() {
    auto& preferences = Platform::PlainPreferences::Shared();
    preferences.SetInt(RatedKey, 1);
    preferences.Save();
}

void RatingPopup::Awake() {
    SingletonBehaviour::Awake();
    starRating = GetComponentInChildren<StarRating>(true);
    GetGameObject()->SetActive(false);
    ScheduleShow();
    Listen(Popups::WinScreen::OnClose, ENGINE_BIND(this, RatingPopup, WinScreenOnClose));
}

void RatingPopup::ScheduleShow() {
    // The callback holds a Ref instead of a bare this, so it does nothing once the popup is gone.
    Engine::Ref<RatingPopup> self(this);
    Utility::Timing::Timer::GetOrCreateTimer(TimerName).Schedule([self] {
        if (self) self->timerExpired = true;
    }, WaitSeconds);
}

void RatingPopup::WinScreenOnClose() {
    // Show leaves timerExpired set; it is Close that keeps the prompt from returning at the next
    // win, through the saved key or the cleared flag.
    if (!HasRated() && timerExpired) Show();
}

void RatingPopup::Show() {
    GetGameObject()->SetActive(true);
    GetTransform().SetLocalScale(Engine::Vector3(0, 0, 0));
    ScaleTo(1, 0.1f, 1);
}

void RatingPopup::Close(bool permanent) {
    if (permanent) {
        SetRated();
    } else {
        timerExpired = false;
        ScheduleShow();
    }
    // Shrinks to zero scale and leaves the object active; Show starts from zero scale again.
    ScaleTo(0, 0, 0);
}

void RatingPopup::OpenRatingUrl() {
    // While a page is still being opened, further taps are dropped, so one answer cannot open two
    // pages.
    if (opening || !starRating || !starRating->HasRating()) return;
    opening = true;
    StartRoutine(AwaitPage(this, Platform::UrlOpener::Open(GetRatingUrl())));
}

// Polls with a zero wait once per frame, so the game keeps running. The popup may go away
// meanwhile, hence the test of self before its members are touched.
Engine::Routine RatingPopup::AwaitPage(Engine::Ref<RatingPopup> self, std::shared_future<bool> opened) {
    while (opened.wait_for(std::chrono::seconds(0)) != std::future_status::ready) co_yield nullptr;
    if (!self) co_return;
    self->opening = false;
    if (opened.get()) {
        self->Close(true);
        co_return;
    }
    Engine::Console::Report(Engine::ConsoleSeverity::Warning, "Rating page could not be opened", self.Get());
    self->Close(false);
}

std::string RatingPopup::GetRatingUrl() const {
    // 3 stars lead to support, 4 to the store. An unset rating reads as -1 and would count as a
    // bad one, but OpenRatingUrl turns that case away first.
    if (starRating && starRating->Rating() < GoodRatingThreshold) return Platform::Settings::Current().Text(SupportUrlSetting);
    return AndroidRatingUrl;
}

void RatingPopup::ScaleTo(float scale, float bounceSeconds, std::int32_t bounceCount) {
    auto tween = Engine::RecyclingPool::MakeShared<Utility::Animations::ScalingAnimation>();
    tween->SetTargetScale(Engine::Vector3(scale, scale, scale));
    tween->SetAnimationTime(0.5f);
    tween->SetBounceTime(bounceSeconds);
    tween->SetBounceCount(bounceCount);
    Extensions::BehaviourAnimationExtension::RunAnimation(*this, tween, &GetTransform());
}

} // namespace Kestro::Skyrondel::UI::Rating
