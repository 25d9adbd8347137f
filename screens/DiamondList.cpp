/*
 * Runs a level's turn limits from the intro to the payout. LevelDecided sorts the limits, resets
 * the move count and starts the intro, which fills the slider and pops the diamonds in; OnTurnEnd
 * then counts moves, lowers the slider and tells the diamonds. OnWinTask pays for the diamonds
 * still active, while a second chance replays the intro without sliding the row up. The routines
 * share diamonds, requiredMoves and the slider, so they copy the row before walking it across
 * waits and test self before using it again.
 */
#include "screens/DiamondList.h"

#include "config/playerdata/User.h"
#include "config/playerdata/WrappingInt.h"
#include "config/variables/ConfigMapping.h"
#include "engine/base/RecyclingPool.h"
#include "engine/base/WalkSnapshot.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "framework/animations/MovementAnimation.h"
#include "framework/animations/ScalingAnimation.h"
#include "framework/extensions/BehaviourAnimationExtension.h"
#include "framework/extensions/SliderExtension.h"
#include "framework/tasks/Task.h"
#include "gameplay/GameManager.h"
#include "gameplay/TurnManager.h"
#include "screens/BackToMainDialog.h"
#include "screens/Diamond.h"
#include "screens/DiamondFactory.h"
#include "screens/DiamondMultiplier.h"
#include "screens/GameOverScreen.h"
#include "screens/ListDiamond.h"

#include <algorithm>
#include <cmath>

using Kestro::Skyrondel::UI::Diamonds::DiamondList;

ENGINE_REFLECT(DiamondList, "Kestro.Skyrondel.UI.Diamonds.DiamondList", Engine::ModuleNames::Game) {
    type.Base<Kestro::Skyrondel::Utility::Singletons::SingletonBehaviour<DiamondList>>();
}

namespace Kestro::Skyrondel::UI::Diamonds {

namespace {
using Animations = Extensions::BehaviourAnimationExtension;
using Mapping = Utility::ConfigInstruction::ConfigHelpers::ConfigMapping;

// NoWin keeps the winning turn out of the count, which is why requiredMoves is still 0 when the
// first shot wins.
constexpr auto CountedTurn = TurnManager::Require::Landed | TurnManager::Require::MoveElements |
                             TurnManager::Require::Destruction | TurnManager::Require::NoWin;
constexpr float SlideSeconds = 0.5f;
constexpr float SliderStepSeconds = 0.2f;
constexpr float PaySpacingSeconds = 0.1f;
constexpr float AfterPaySeconds = 0.2f;

int CurrentFactor() {
    // Without a multiplier in the scene each held diamond pays 1.
    auto* multiplier = DiamondMultiplier::Instance();
    return multiplier ? multiplier->Factor() : 1;
}
} // namespace

void DiamondList::Awake() {
    SingletonBehaviour::Awake();
    Listen(Popups::GameOverScreen::OnSecondChance, ENGINE_BIND(this, DiamondList, GameOverScreenOnSecondChance));
    Listen(GameManager::OnLevelDecided, ENGINE_BIND(this, DiamondList, LevelDecided));
    TurnManager::Register(ENGINE_BIND(this, DiamondList, OnTurnEnd), CountedTurn);
    Listen(Popups::GameOverScreen::OnGiveUp, ENGINE_BIND(this, DiamondList, Remove));
    Listen(Popups::BackToMainDialog::OnReturnToMain, ENGINE_BIND(this, DiamondList, Remove));
    slider = GetComponentInChildren<Engine::Slider>(true);
    for (ListDiamond* diamond : GetComponentsInChildren<ListDiamond>()) diamonds.emplace_back(diamond);
}

// The binding must name the same object and method as the one registered in Awake, or the turn
// action would stay registered for a destroyed row.
void DiamondList::OnDestroy() { TurnManager::Unregister(ENGINE_BIND(this, DiamondList, OnTurnEnd)); }

void DiamondList::LevelDecided(const SkyRondelEditor::Serialization::LevelData& level) {
    // A routine left over from the previous level would go on moving the slider and scaling
    // diamonds while the new intro does the same.
    StopAllRoutines();
    requiredMoves = 0;
    diamondLimits = level.DiamondTurnLimits;
    // Sorting makes the last limit the maximum and gives the row's first diamond the smallest
    // limit. Limits 8, 3, 5 become 3, 5, 8, so the slider runs from 0 to 8.
    std::sort(diamondLimits.begin(), diamondLimits.end());
    maxMoves = diamondLimits.empty() ? 0 : diamondLimits.back();
    if (auto* moves = slider.Get()) SliderExtension::SetMinMax(*moves, 0, static_cast<float>(maxMoves));
    PlaceDiamonds();
    StartRoutine(LevelStartAnimation(this, 1, true));
}

// Limits beyond the row's diamonds have no place to stand and are left out.
void DiamondList::PlaceDiamonds() {
    Engine::Slider* moves = slider.Get();
    if (!moves) return;
    const Engine::Rect area = moves->GetGameObject()->GetRectTransform()->GetRect();
    const std::size_t placed = std::min(diamondLimits.size(), diamonds.size());
    for (std::size_t i = 0; i < placed; ++i) {
        ListDiamond* diamond = diamonds[i].Get();
        if (!diamond) continue;
        const std::int32_t limit = diamondLimits[i];
        // A maximum of 0 would divide by zero, so the share is then 0, which puts the diamond at
        // the right end.
        const float share = maxMoves > 0 ? std::clamp(static_cast<float>(limit) / static_cast<float>(maxMoves), 0.0f, 1.0f) : 0;
        const float right = area.x + area.width - EndInset, left = area.x + EndInset;
        // Shares run from right to left because the slider falls as moves are used. In an area 200
        // wide centred on 0, the ends are 80 and -80; a limit of 3 out of 10 stands at 80 - 160 *
        // 0.3 = 32, which is where the value 7 lies between the same ends.
        const float x = right + (left - right) * share;
        const Engine::Vector2 centre = area.Center();
        diamond->Init(limit, {centre.x + x, centre.y, 0}, GetTransform());
    }
}

void DiamondList::HideAllDiamonds() {
    for (const auto& held : diamonds) {
        if (ListDiamond* diamond = held.Get()) {
            // Hidden here means scaled to zero, not switched off: diamonds deactivated by a payout
            // become active again, so that growing them back is enough to show them.
            diamond->GetGameObject()->SetActive(true);
            diamond->GetTransform().SetLocalScale({0, 0, 0});
        }
    }
}

Engine::RoutineHandle DiamondList::MoveTo(float height) {
    auto slide = Engine::RecyclingPool::MakeShared<Utility::Animations::MovementAnimation>();
    slide->SetEndPoint({0, height, 0});
    slide->SetUseLocalSpace(true);
    slide->SetAnimationTime(SlideSeconds);
    return Animations::RunAnimation(*this, slide, &GetTransform());
}

Engine::Routine DiamondList::LevelStartAnimation(Engine::Ref<DiamondList> self, float time, bool moveUp) {
    // Zero scale comes before the slide, so the row rises without its diamonds.
    for (const auto& held : self->diamonds)
        if (ListDiamond* diamond = held.Get()) diamond->GetTransform().SetLocalScale({0, 0, 0});
    if (moveUp) co_yield self->MoveTo(ShownHeight);
    if (!self) co_return;
    // With time 1 the slider fills in 0.5 s, then the diamonds follow at steps of 1/6 s.
    if (auto* moves = self->slider.Get()) co_yield SliderExtension::TransitionValueRelative(*moves, 1, time * 0.5f);
    if (self) co_yield ShowDiamonds(self, time / 6, time / 6);
}

Engine::Routine DiamondList::ShowDiamonds(Engine::Ref<DiamondList> self, float scaleTime, float delay) {
    // Placing again hands each diamond its limit anew. A second chance does not pass through
    // LevelDecided, so this is its only way to Init.
    self->PlaceDiamonds();
    self->HideAllDiamonds();
    const auto shown = self->diamonds;
    // Goes from the largest limit to the smallest, which is from left to right on the slider. The
    // growth is not waited for, only the delay between two starts, so the bounces may overlap.
    for (auto held = shown.rbegin(); held != shown.rend(); ++held) {
        if (!self) co_return;
        if (ListDiamond* diamond = held->Get()) {
            auto grow = Engine::RecyclingPool::MakeShared<Utility::Animations::ScalingAnimation>();
            grow->SetTargetScale({1, 1, 1});
            grow->SetAnimationTime(scaleTime);
            grow->SetEasing(::Easing::In);
            grow->SetEasingType(::EasingTypes::Sine);
            grow->SetBounceTime(0.4f);
            grow->SetBounceCount(2);
            grow->SetBounceSeverity(0.2f);
            Animations::RunAnimation(*self, grow, &diamond->GetTransform());
        }
        co_yield Engine::WaitForSeconds{delay};
    }
}

void DiamondList::OnTurnEnd() {
    if (!GetGameObject()->ActiveInHierarchy()) return;
    ++requiredMoves;
    // With a maximum of 10, the third counted turn moves the slider to 7.
    if (auto* moves = slider.Get())
        SliderExtension::TransitionValue(*moves, static_cast<float>(maxMoves - requiredMoves), SliderStepSeconds);
    // Walks a snapshot, so a change to the row made during OnPlayerLanded cannot disturb the loop.
    for (const auto& entry : Engine::WalkSnapshot(diamonds))
        if (ListDiamond* diamond = entry.Get()) diamond->OnPlayerLanded(requiredMoves);
}

void DiamondList::GameOverScreenOnSecondChance() {
    auto* manager = GameManager::Instance();
    // Endless mode keeps its count and its diamonds; a missing manager is treated as a normal
    // level.
    if (manager && manager->IsEndlessMode()) return;
    requiredMoves = 0;
    HideAllDiamonds();
    StartRoutine(LevelStartAnimation(this, 1, false));
}

void DiamondList::Remove() {
    MoveTo(HiddenHeight);
    for (const auto& held : diamonds)
        if (ListDiamond* diamond = held.Get()) diamond->GetGameObject()->SetActive(true);
}

void DiamondList::OnWin() { StartRoutine(OnWinTask(this)); }

Engine::Routine DiamondList::OnWinTask(Engine::Ref<DiamondList> self) {
    co_yield nullptr;
    if (!self) co_return;
    auto& mapping = *Mapping::Instance();
    const auto held = self->diamonds;
    // A destroyed diamond counts as not held. This has to be worked out before the payout, which
    // deactivates the diamonds it has paid for.
    const bool allHeld = std::all_of(held.begin(), held.end(), [](const auto& d) { return d && d->IsActive(); });
    if (allHeld) mapping.SetLevelsFinishedWithAllStars(WrappingAdd(mapping.LevelsFinishedWithAllStars(), 1));
    if (self->requiredMoves == 0) mapping.SetLevelsFinishedWithOneMove(WrappingAdd(mapping.LevelsFinishedWithOneMove(), 1));

    std::shared_ptr<Utility::Tasks::Task> lastFlight;
    for (const auto& entry : held) {
        if (!entry || !entry->IsActive()) continue;
        // The factor is read again on each pass. Two held diamonds at factor 3 pay 6, started 0.1
        // s apart.
        for (int paid = 0; paid < CurrentFactor(); ++paid) {
            // The wallet is raised before the flight and does not depend on it: without a factory,
            // or with the diamond destroyed during a wait, the payment still counts.
            User::Current().SetDiamondCount(WrappingAdd(User::Current().DiamondCount(), 1));
            if (entry) {
                if (auto* factory = DiamondFactory::Instance())
                    if (Diamond* flying = factory->GenerateDiamond(entry->GetTransform().Position()))
                        lastFlight = flying->MoveToSubtotal(0);
            }
            co_yield Engine::WaitForSeconds{PaySpacingSeconds};
        }
        if (entry) entry->GetGameObject()->SetActive(false);
    }
    if (!self) co_return;
    self->MoveTo(ShownHeight);
    // Waiting for the newest flight is enough, since the flights start in order and last equally
    // long. It is null when nothing was paid or no flight could start.
    if (lastFlight) {
        // Named, not a temporary of the yield: g++ 12 destroys a capturing lambda there twice.
        const Engine::WaitUntil landed{[lastFlight] { return lastFlight->IsEnded(); }};
        co_yield landed;
    }
    co_yield Engine::WaitForSeconds{AfterPaySeconds};
}

} // namespace Kestro::Skyrondel::UI::Diamonds
