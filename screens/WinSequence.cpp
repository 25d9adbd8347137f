/*
 * Builds and steers the chain of steps that follows a won level. Play counts the level, obtains
 * the animation routines, links everything into a fresh TaskSequence and starts it. The call steps
 * look up the screen objects they touch when they run, so one that is missing is passed over.
 * ForceContinue and Abort act on the latest sequence, and the closeTaken flag links ForceContinue
 * to the step that accepts the close. CheckForNewNotifications raises the same two unlock events
 * without a win.
 */
#include "screens/WinSequence.h"

#include "config/playerdata/WrappingInt.h"
#include "config/variables/ConfigMapping.h"
#include "engine/base/Console.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "framework/tasks/sequencing/interfaces/NodeExtensions.h"
#include "gameplay/effects/FireworkManager.h"
#include "gameplay/player/Player.h"
#include "screens/DiamondList.h"
#include "screens/DiamondMultiplier.h"
#include "screens/DiamondSubtotal.h"
#include "screens/DuplicateDiamondsButton.h"
#include "screens/MainMenuButtonContainer.h"
#include "screens/WinScreen.h"
#include "screens/character/SkinSkeletonAnimationHelper.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <functional>
#include <string>

namespace Kestro::Skyrondel {

namespace {
using Utility::Tasks::Sequencing::TaskSequence;
using Utility::Tasks::Sequencing::Interfaces::NodeExtensions;
using UI::Popups::WinScreen;
using Listeners = std::shared_ptr<const Engine::Event<>::ListenerList>;

// An empty routine keeps a step in the chain when its screen object is missing, so the later steps
// still follow.
Engine::Routine Nothing() { co_return; }

void LogFailure(int step, const std::string& what) {
    Engine::Console::Report(Engine::ConsoleSeverity::Error, fmt::format("Win sequence step {0} failed: {1}", step, what));
}

// A call step whose failure is logged with its number; the sequence goes on, so a fault in
// one step cannot leave the win screen up for good.
Kestro::Skyrondel::Extensions::Delegate Step(int number, std::function<void()> action) {
    // The closure owns the action, because it runs long after this function has returned.
    return [number, action = std::move(action)] {
        try {
            action();
        } catch (const std::exception& error) {
            LogFailure(number, error.what());
        }
    };
}

// The listeners bound when the win began, each only while its subscription lasts.
void CallBound(int step, const Listeners& bound, const Engine::Event<>& event) {
    const Listeners now = event.Snapshot();
    for (const auto& listener : *bound) {
        // Compared by token. If A and B were bound at the start and B and C are subscribed now,
        // only B is called: A has left and C came too late.
        const bool subscribed = std::any_of(now->begin(), now->end(), [&](const auto& live) { return live.token == listener.token; });
        if (!subscribed) continue;
        // Caught for each listener, since an exception that reached the handler in Step would cost
        // the remaining listeners their call.
        try {
            listener.call();
        } catch (const std::exception& error) {
            LogFailure(step, error.what());
        }
    }
}

WinScreen* Screen() { return WinScreen::Instance(); }
} // namespace

void WinSequence::Play() {
    auto built = std::make_shared<TaskSequence>();
    sequence = built;
    // A new flag for each win: the steps of an older sequence keep their own pointer and cannot
    // mark this one as closed.
    closeTaken = std::make_shared<bool>(false);
    auto& mapping = *Utility::ConfigInstruction::ConfigHelpers::ConfigMapping::Instance();
    // At the largest value the count wraps round instead of overflowing.
    mapping.SetLevelsFinished(WrappingAdd(mapping.LevelsFinished(), 1));
    // Off until step 12, so taps during the opening animations do nothing.
    SetButtonsActive(false);

    // Obtained now, started when their steps come: the streak counts this win at once.
    auto* multiplier = UI::Diamonds::DiamondMultiplier::Instance();
    Engine::Routine streakFill = multiplier ? multiplier->AddStepAnimation(1) : Nothing();
    auto* row = UI::Diamonds::DiamondList::Instance();
    Engine::Routine payout = row ? UI::Diamonds::DiamondList::OnWinTask(row) : Nothing();
    auto* subtotal = UI::Diamonds::DiamondSubtotal::Instance();
    Engine::Routine pour = subtotal ? UI::Diamonds::DiamondSubtotal::MoveToTotal(subtotal) : Nothing();
    WinScreen* screen = Screen();
    // Placed after the counting, so a win without a screen still counts for the level total and
    // the streak.
    if (!screen) return;
    // Lets the wait for the open state end if the dialog is destroyed, where a plain pointer would
    // dangle.
    Engine::Ref<WinScreen> dialog(screen);

    // The numbers serve the log and follow the place in the chain. Waits and routines take a place
    // too: 4 waits for the open screen, 7 and 8 are the streak fill and the payout, 13 waits for
    // the click, 15 for the landing, and 16 is the pour.
    auto step = NodeExtensions::StartWith(built, Step(1, [] {
        if (auto* offer = UI::Diamonds::DuplicateDiamondsButton::Instance()) offer->GetGameObject()->SetActive(true);
    }));
    auto node = NodeExtensions::ContinueWith(step, Step(2, [] {
        if (auto* live = Screen()) live->Show();
    }));
    node = NodeExtensions::ContinueWith(node, Step(3, [] {
        if (auto* ball = PlayerManagement::Player::Instance()) ball->StartWinAnimation();
    }));
    auto opened = NodeExtensions::WaitUntil(node, [dialog] { return !dialog || dialog->State() == Utility::UI::WindowState::Open; });
    node = NodeExtensions::ContinueWith(opened, Step(5, [] {
        if (auto* fireworks = Effects::FireworkManager::Instance()) fireworks->StartFirework();
    }));
    node = NodeExtensions::ContinueWith(node, Step(6, [] {
        if (auto* live = Screen())
            if (auto* character = live->AnimationHelper()) character->StartAnimation();
    }));
    auto filled = NodeExtensions::ContinueWith(node, std::move(streakFill));
    auto paid = NodeExtensions::ContinueWith(filled, std::move(payout));
    // Taken while the chain is built, before any step runs, so a listener added during the win
    // animations is not called for this win.
    const Listeners checks = checkForUnlocks.Snapshot(), displays = displayUnlocks.Snapshot();
    node = NodeExtensions::ContinueWith(paid, Step(9, [this, checks] { CallBound(9, checks, checkForUnlocks); }));
    node = NodeExtensions::ContinueWith(node, Step(10, [this, displays] { CallBound(10, displays, displayUnlocks); }));
    node = NodeExtensions::ContinueWith(node, Step(11, [] {
        if (auto* menu = UI::Popups::MainMenuButtonContainer::Instance()) menu->Restore();
    }));
    node = NodeExtensions::ContinueWith(node, Step(12, [] { SetButtonsActive(true); }));
    // Follows step 12 because a disabled button ignores taps. The button is the one the dialog has
    // now, not one looked up later.
    auto closed = NodeExtensions::WaitUntilClicked(node, screen->CloseButton());
    // Captures the shared flag rather than the member, which a later Play replaces.
    node = NodeExtensions::ContinueWith(closed, Step(14, [taken = closeTaken] {
        *taken = true;
        SetButtonsActive(false);
    }));
    // Holds the pour back until multiplied diamonds have reached the pile; without an offer it
    // passes at once.
    auto landed = NodeExtensions::WaitUntil(node, [] {
        auto* offer = UI::Diamonds::DuplicateDiamondsButton::Instance();
        return !offer || !offer->MovingDiamonds();
    });
    auto poured = NodeExtensions::ContinueWith(landed, std::move(pour));
    node = NodeExtensions::ContinueWith(poured, Step(17, [] {
        if (auto* menu = UI::Popups::MainMenuButtonContainer::Instance()) menu->StartMoveAway();
    }));
    NodeExtensions::ContinueWith(node, Step(18, [] {
        if (auto* live = Screen()) live->Close();
    }));
    // Started only when the whole chain is linked.
    built->Start();
}

void WinSequence::ForceContinue() {
    if (sequence && !*closeTaken) sequence->ForceContinue();
}

void WinSequence::Abort() {
    if (sequence) sequence->Abort();
}

void WinSequence::SetButtonsActive(bool active) {
    // Each button is tested on its own, so a missing one does not keep the others from being
    // switched.
    if (auto* screen = WinScreen::Instance()) {
        if (auto* ad = screen->AdButton()) ad->SetEnabled(active);
        if (auto* close = screen->CloseButton()) close->SetEnabled(active);
    }
    if (auto* offer = UI::Diamonds::DuplicateDiamondsButton::Instance()) offer->SetEnabled(active);
}

void WinSequence::CheckForNewNotifications() {
    WinSequence& self = Instance();
    self.checkForUnlocks.Raise();
    self.displayUnlocks.Raise();
}

} // namespace Kestro::Skyrondel
