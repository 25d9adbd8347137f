#include "screens/WinSequence.h"

#include "config/playerdata/WrappingInt.h"
#include "config/variables/ConfigMapping.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/Ref.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "framework/tasks/Task.h"
#include "gameplay/effects/FireworkManager.h"
#include "gameplay/player/Player.h"
#include "screens/DiamondList.h"
#include "screens/DiamondMultiplier.h"
#include "screens/DiamondSubtotal.h"
#include "screens/MainMenuButtonContainer.h"
#include "screens/WinScreen.h"
#include "screens/character/SkinSkeletonAnimationHelper.h"

#include <memory>

namespace Kestro::Skyrondel {

namespace {
Engine::Routine ShowAndClose(Engine::Ref<UI::Popups::WinScreen> screen, Engine::Routine streakFill) {
    screen->Show();
    if (auto* ball = PlayerManagement::Player::Instance()) ball->StartWinAnimation();
    while (screen && screen->State() != Utility::UI::WindowState::Open) co_yield nullptr;
    if (!screen) co_return;
    if (auto* fireworks = Effects::FireworkManager::Instance()) fireworks->StartFirework();
    if (auto* character = screen->AnimationHelper()) character->StartAnimation();
    if (!streakFill.Done()) co_yield std::move(streakFill);
    if (!screen) co_return;
    if (auto* row = UI::Diamonds::DiamondList::Instance()) co_yield row->StartRoutine(UI::Diamonds::DiamondList::OnWinTask(row));
    if (!screen) co_return;
    if (auto* menu = UI::Popups::MainMenuButtonContainer::Instance()) menu->Restore();
    auto clicked = std::make_shared<bool>(false);
    // Off the close button again when this routine ends, however it ends.
    Engine::Subscription closeClick;
    if (Engine::Button* button = screen->CloseButton()) closeClick = button->OnClick().Subscribe([clicked] { *clicked = true; });
    const double end = Engine::Time::RealtimeExact() + WinSequence::ShowSeconds;
    while (screen && !*clicked && Engine::Time::RealtimeExact() < end) co_yield nullptr;
    if (auto* subtotal = UI::Diamonds::DiamondSubtotal::Instance()) co_yield UI::Diamonds::DiamondSubtotal::MoveToTotal(subtotal);
    if (auto* menu = UI::Popups::MainMenuButtonContainer::Instance()) menu->StartMoveAway();
    if (screen) screen->Close();
}
} // namespace

void WinSequence::Play() {
    auto& mapping = *Utility::ConfigInstruction::ConfigHelpers::ConfigMapping::Instance();
    mapping.SetLevelsFinished(WrappingAdd(mapping.LevelsFinished(), 1));
    Engine::Routine streakFill;
    if (auto* multiplier = UI::Diamonds::DiamondMultiplier::Instance()) streakFill = multiplier->AddStepAnimation(1);
    auto* screen = UI::Popups::WinScreen::Instance();
    if (!screen) return;
    Utility::Tasks::Task::Start(ShowAndClose(screen, std::move(streakFill)));
}

} // namespace Kestro::Skyrondel
