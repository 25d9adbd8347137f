/*
 * Runs the win dialog from creation until it is hidden. Awake finds the parts by their place in
 * the hierarchy and enters the dialog in a static slot, Start hides it, and each later activation
 * refreshes the title in OnEnable. CloseCallback raises OnClose and starts Closing, which takes
 * the state through Closing to Closed and raises OnAfterClose in between. Both events are static,
 * so their listeners belong to no single dialog.
 */
#include "screens/WinScreen.h"

#include "engine/base/RecyclingPool.h"
#include "engine/base/ResettableStatic.h"
#include "engine/base/StaticReset.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "framework/animations/ScalingAnimation.h"
#include "gameplay/GameManager.h"
#include "modules/moduleManagement/TranslationManager.h"
#include "screens/character/SkinSkeletonAnimationHelper.h"
#include "screens/ui/DownloadedTemplate.h"

using Kestro::Skyrondel::UI::Popups::WinScreen;

ENGINE_REFLECT(WinScreen, "Kestro.Skyrondel.UI.Popups.WinScreen", Engine::ModuleNames::Game) {
    type.Base<Kestro::Skyrondel::Utility::UI::Dialog>();
}

namespace Kestro::Skyrondel::UI::Popups {

Engine::Event<> WinScreen::OnClose;
Engine::Event<> WinScreen::OnAfterClose;

namespace {
// The constant exists for its initializer, which registers the cleanup at program start; otherwise
// listeners of the static events would outlive a reset.
[[maybe_unused]] const bool registered = Engine::StaticReset::Register([] {
    WinScreen::OnClose.Clear();
    WinScreen::OnAfterClose.Clear();
});

Engine::Ref<WinScreen>& Slot() {
    static Engine::ResettableStatic<Engine::Ref<WinScreen>> instance;
    return *instance;
}
} // namespace

WinScreen* WinScreen::Instance() { return Slot().Get(); }

void WinScreen::Awake() {
    Behaviour::Awake();
    Slot() = this;
    Engine::Transform& transform = GetTransform();
    // The panel is the second child. With fewer children panel and title stay null, and OnEnable
    // then leaves the text alone.
    if (transform.ChildCount() > 1) panel = transform.GetChild(1);
    if (auto* p = panel.Get()) {
        auto texts = p->GetGameObject()->GetComponentsInChildren<Engine::Text>(true);
        if (!texts.empty()) title = texts.front();
    }
    animationHelper = GetComponentInChildren<SkinSkeletonAnimationHelper>(true);
    audio = GetComponent<Engine::AudioSource>();
    const auto buttons = GetComponentsInChildren<Engine::Button>(true);
    if (!buttons.empty()) closeButton = buttons[0];
    if (buttons.size() > 1) adButton = buttons[1];
    transform.SetLocalScale({1, 1, 1});
    // Read once and kept; OnEnable only fills in the number.
    if (auto* translations = Utility::ModuleManagement::TranslationManager::Instance().Module()) titleTemplate = translations->GetTranslation(TitleKey);
}

void WinScreen::Start() { GetGameObject()->SetActive(false); }

void WinScreen::OnEnable() {
    auto* text = title.Get();
    if (!text) return;
    const auto* manager = GameManager::Instance();
    // Without a game manager the title counts 0 wins.
    text->SetText(FormatDownloaded(titleTemplate, manager ? manager->WonGames() : 0));
}

SkinSkeletonAnimationHelper* WinScreen::AnimationHelper() const {
    // The cast holds because Awake fills this field only from a search for that very type.
    return static_cast<SkinSkeletonAnimationHelper*>(animationHelper.Get());
}

bool WinScreen::IsShown() const { return GetGameObject()->ActiveSelf(); }

void WinScreen::CloseCallback() {
    if (State() != Utility::UI::WindowState::Opening && State() != Utility::UI::WindowState::Open) return;
    OnClose.Raise();
    StartRoutine(Closing(this));
}

Engine::Routine WinScreen::Closing(Engine::Ref<WinScreen> self) {
    // From here on a second CloseCallback fails its state test, so OnClose is not raised again for
    // this closing.
    self->SetState(Utility::UI::WindowState::Closing);
    if (auto* character = self->AnimationHelper()) character->StopAnimation();
    // With the 0.5 s shrink that follows, OnAfterClose comes about 1 s after the close began.
    co_yield Engine::WaitForSeconds{CloseDelaySeconds};
    if (!self) co_return;
    auto tween = Engine::RecyclingPool::MakeShared<Utility::Animations::ScalingAnimation>();
    tween->SetAnimationTime(ShrinkSeconds);
    tween->SetEasing(::Easing::In);
    tween->SetEasingType(::EasingTypes::Quadratic);
    tween->SetTargetScale({0.01f, 0.01f, 0.01f});
    co_yield tween->Animate(&self->GetTransform());
    if (!self) co_return;
    OnAfterClose.Raise();
    // A listener of OnAfterClose may have destroyed the dialog.
    if (!self) co_return;
    self->SetState(Utility::UI::WindowState::Closed);
    // Comes last, as hiding an object can end the routines it runs, this one included.
    self->GetGameObject()->SetActive(false);
}

} // namespace Kestro::Skyrondel::UI::Popups
