/*
 * Shows a panel on game over and carries out the player's choice. The game-over event activates
 * the object, and OnEnable then takes the element lock, plays the sound and starts the animations.
 * SecondChance and GiveUp switch the buttons off and may go through a video; they lead to
 * OnSecondChanceAdEnd or OnGameOverAdEnd, which raise the matching event and call Shrink. The end
 * of the shrink deactivates the object, and OnDisable gives the lock back.
 */
#include "screens/GameOverScreen.h"

#include "core/extensions/AudioExtension.h"
#include "engine/base/Console.h"
#include "engine/base/RecyclingPool.h"
#include "engine/base/StaticReset.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "framework/animations/RotationAnimation.h"
#include "framework/animations/ScalingAnimation.h"
#include "framework/extensions/BehaviourAnimationExtension.h"
#include "gameplay/GameManager.h"
#include "gameplay/elements/Element.h"
#include "services/ads/AdHandler.h"
#include "services/ads/AdManager.h"
#include "services/attribution/AttributionHandler.h"

#include <memory>

using Kestro::Skyrondel::UI::Popups::GameOverScreen;

ENGINE_REFLECT(GameOverScreen, "Kestro.Skyrondel.UI.Popups.GameOverScreen", Engine::ModuleNames::Game) {
    type.Base<Kestro::Skyrondel::Utility::Singletons::SingletonBehaviour<GameOverScreen>>()
        .Field("loseSound", &GameOverScreen::loseSound)
        .Field("giveUpSound", &GameOverScreen::giveUpSound)
        .Method("SecondChance", &GameOverScreen::SecondChance)
        .Method("GiveUp", &GameOverScreen::GiveUp);
}

namespace Kestro::Skyrondel::UI::Popups {

Engine::Event<> GameOverScreen::OnGiveUp;
Engine::Event<> GameOverScreen::OnSecondChance;

namespace {
// The events are static and outlive any one screen, so their listeners are dropped at a static
// reset. The variable exists only so that its initializer registers this.
[[maybe_unused]] const bool registered = Engine::StaticReset::Register([] {
    GameOverScreen::OnGiveUp.Clear();
    GameOverScreen::OnSecondChance.Clear();
});

using Extensions::BehaviourAnimationExtension;
using Managers::Ads::AdHandler;
using Managers::Ads::AdManager;
using Managers::Ads::AdType;

// Shared by Appear, with target 1, and Shrink, with target 0, so both take the same time and
// easing.
std::shared_ptr<Utility::Animations::ScalingAnimation> PanelTween(float target) {
    auto tween = Engine::RecyclingPool::MakeShared<Utility::Animations::ScalingAnimation>();
    tween->SetTargetScale({target, target, target});
    tween->SetAnimationTime(GameOverScreen::PanelSeconds);
    tween->SetEasing(::Easing::In);
    tween->SetEasingType(::EasingTypes::Quadratic);
    return tween;
}

// Takes the event as a member pointer so that the null test for the handler stands in one place.
void SendAttribution(void (AttributionHandler::*send)()) {
    if (auto* attribution = AttributionHandler::Instance()) (attribution->*send)();
}
} // namespace

void GameOverScreen::SendGiveUp() {
    OnGiveUp.Raise();
    if (auto* manager = GameManager::Instance()) manager->ChangeLevel();
}

void GameOverScreen::Awake() {
    SingletonBehaviour::Awake();
    audio = GetComponent<Engine::AudioSource>();
    // Must come before the screen is switched off below: the search takes active buttons only, and
    // their order decides which one is the second chance.
    for (Engine::Button* button : GetComponentsInChildren<Engine::Button>()) buttons.emplace_back(button);
    // Hidden before its enabling runs, so creation takes no element lock: showing takes one
    // and hiding releases it.
    GetGameObject()->SetActive(false);
    // Subscribed here and not in OnEnable, because the screen has to hear the event while it is
    // inactive.
    Listen(GameManager::OnGameOver, [this] { GetGameObject()->SetActive(true); });
}

void GameOverScreen::OnEnable() {
    SetButtonsActive(true);
    PlaySound(loseSound.Get());
    Elements::Element::SetCanMove(false);
    Appear();
    StartSwing();
}

// Pairs with the lock taken in OnEnable. Being tied to deactivation, it also runs when the screen
// is hidden by something other than Shrink.
void GameOverScreen::OnDisable() { Elements::Element::SetCanMove(true); }

// The panel is the screen's first child, so the order of the children matters; null when there are
// none.
Engine::Transform* GameOverScreen::PanelTransform() const {
    const Engine::Transform& transform = GetTransform();
    return transform.ChildCount() > 0 ? transform.GetChild(0) : nullptr;
}

void GameOverScreen::PlaySound(Engine::AudioClip* clip) {
    if (auto* source = audio.Get()) Engine::AudioExtension::Play(source, clip);
}

// The swing turns the button's holder, hosted by the button so it stops with the screen.
// It starts on the next frame: while the screen is being enabled its children cannot host
// routines yet.
void GameOverScreen::StartSwing() {
    Engine::Button* button = SecondChanceButton();
    if (!button) return;
    button->GetGameObject()->SetActive(true);
    button->GetTransform().SetLocalRotation(Engine::Quaternion::Identity());
    // The screen hosts the one-frame wait, and the button hosts the swing that follows it.
    StartRoutine(SwingNextFrame(button));
}

Engine::Routine GameOverScreen::SwingNextFrame(Engine::Ref<Engine::Button> button) {
    co_yield nullptr;
    if (!button) co_return;
    Engine::Transform* holder = button->GetTransform().Parent();
    if (!holder) co_return;
    auto swing = Engine::RecyclingPool::MakeShared<Utility::Animations::RotationAnimation>();
    swing->SetRotationOffset({0, 0, SwingDegrees});
    swing->SetAnimationTime(SwingSeconds);
    swing->SetLoop(true);
    swing->SetAllowFullReverse(true);
    BehaviourAnimationExtension::RunAnimation(*button, swing, holder);
}

void GameOverScreen::SetButtonsActive(bool state) {
    for (const auto& button : buttons)
        if (auto* live = button.Get()) live->SetInteractable(state);
}

// Starts from scale 0 each time, whatever an earlier Shrink left behind, and bounces twice on
// reaching full size. Without a panel the handle is empty and the screen simply shows.
Engine::RoutineHandle GameOverScreen::Appear() {
    Engine::Transform* panel = PanelTransform();
    if (!panel) return {};
    panel->SetLocalScale({0, 0, 0});
    auto tween = PanelTween(1);
    tween->SetBounceCount(2);
    tween->SetBounceSeverity(0.1f);
    tween->SetBounceTime(PanelSeconds);
    return BehaviourAnimationExtension::RunAnimation(*this, tween, panel);
}

// Hides the screen after the panel has shrunk for 0.5 s, or at once when there is no panel.
// Deactivation waits for the callback because this object hosts the animation and would cut it
// off.
Engine::RoutineHandle GameOverScreen::Shrink() {
    Engine::Transform* panel = PanelTransform();
    Engine::Ref<GameOverScreen> self(this);
    if (!panel) {
        GetGameObject()->SetActive(false);
        return {};
    }
    panel->SetLocalScale({1, 1, 1});
    auto tween = PanelTween(0);
    tween->SetOnAfterEndCallback([self] {
        if (self) self->GetGameObject()->SetActive(false);
    });
    return BehaviourAnimationExtension::RunAnimation(*this, tween, panel);
}

void GameOverScreen::SecondChance() {
    // Switched off before anything else so that a second tap cannot ask for another video; the
    // early return below switches them on again.
    SetButtonsActive(false);
    auto* ads = AdManager::Instance();
    if (AdManager::IsLoadingAd() || !ads) {
        if (!ads) Engine::Console::Report(Engine::ConsoleSeverity::Warning, "There is no video ad manager in the scene for the second chance");
        SetButtonsActive(true);
        return;
    }
    Engine::Ref<GameOverScreen> self(this);
    auto handler = std::make_shared<AdHandler>();
    // Gives the player the choice back after a failed or skipped video. For a completed one this
    // has to run before OnCompleteCallback, where OnSecondChanceAdEnd switches the buttons off for
    // good.
    handler->OnAnyResult = [self](AdType) {
        if (self) self->SetButtonsActive(true);
    };
    handler->OnCompleteCallback = [self] {
        if (self) self->OnSecondChanceAdEnd();
        // Sent even if the screen is gone by then, since the video was watched.
        SendAttribution(&AttributionHandler::SendSecondChanceVideoEvent);
    };
    ads->StartAd(AdType::Video, handler);
}

void GameOverScreen::GiveUp() {
    SetButtonsActive(false);
    PlaySound(giveUpSound.Get());
    const auto* manager = GameManager::Instance();
    auto* ads = AdManager::Instance();
    // Game numbers 3, 6 and 9 ask for a video, while 4 leaves a remainder of 1 and goes straight
    // on. A missing manager or an ad already loading also skips the video, so a give-up is never
    // held back by ads.
    if (!manager || manager->GameNumber() % VideoEveryGames != 0 || AdManager::IsLoadingAd() || !ads) {
        OnGameOverAdEnd();
        return;
    }
    Engine::Ref<GameOverScreen> self(this);
    auto handler = std::make_shared<AdHandler>();
    // Any result carries out the give-up, so a failed video does not leave the player stuck on
    // this screen.
    handler->OnAnyResult = [self](AdType) {
        if (self) self->OnGameOverAdEnd();
    };
    // A watched and a skipped video report the same event.
    handler->OnCompleteCallback = handler->OnSkipCallback = [] { SendAttribution(&AttributionHandler::SendGameOverVideoEvent); };
    ads->StartAd(AdType::VideoSkipable, handler);
}

void GameOverScreen::OnGameOverAdEnd() {
    // Raised first, so listeners run before the level changes.
    OnGiveUp.Raise();
    if (auto* manager = GameManager::Instance()) manager->ChangeLevel();
    Shrink();
}

void GameOverScreen::OnSecondChanceAdEnd() {
    OnSecondChance.Raise();
    SetButtonsActive(false);
    Shrink();
}

// Waits in real time, so the buttons come back even while game time is stopped. The screen must
// exist when the routine starts; it is tested again only after the wait.
Engine::Routine GameOverScreen::DisableButtonsTemp(Engine::Ref<GameOverScreen> self, float seconds) {
    self->SetButtonsActive(false);
    co_yield Engine::WaitForSecondsRealtime{seconds};
    if (self) self->SetButtonsActive(true);
}

} // namespace Kestro::Skyrondel::UI::Popups
