/*
 * Keeps one process-wide difficulty number and moves it in answer to game events. Awake subscribes
 * the component: wins raise the number, while second chances, giving up and returning to the main
 * screen lower it. Level, speed and element numbers are derived from it on request. The values
 * live in a resettable static, not in the component, so the static methods do not need an
 * instance.
 */
#include "gameplay/DifficultyManager.h"

#include "core/extensions/Delegate.h"
#include "engine/base/Random.h"
#include "engine/base/ResettableStatic.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Ref.h"
#include "gameplay/GameManager.h"
#include "gameplay/LevelSelector.h"
#include "screens/BackToMainDialog.h"
#include "screens/DiamondList.h"
#include "screens/GameOverScreen.h"

#include <algorithm>
#include <cmath>

using Kestro::Skyrondel::DifficultyManager;

ENGINE_REFLECT(DifficultyManager, "Kestro.Skyrondel.DifficultyManager", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>();
}

namespace Kestro::Skyrondel {

namespace {

struct DifficultyState {
    std::int32_t difficulty = 0;
    std::int32_t maxElementNumber = 0;
    Engine::Ref<DifficultyManager> instance;
    DifficultyManager::IntegerDraw draw;
};

DifficultyState& State() {
    static Engine::ResettableStatic<DifficultyState> state;
    return *state;
}

// An installed draw replaces the engine's random source and must keep the same half-open range:
// Draw(0, 100) means 0 to 99.
int Draw(int minInclusive, int maxExclusive) {
    const auto& draw = State().draw;
    return draw ? draw(minInclusive, maxExclusive) : Engine::Random::Range(minInclusive, maxExclusive);
}

using UI::Popups::BackToMainDialog;
using UI::Popups::GameOverScreen;

} // namespace


DifficultyManager* DifficultyManager::Instance() { return State().instance.Get(); }

std::int32_t DifficultyManager::Difficulty() { return State().difficulty; }
float DifficultyManager::Difficulty01() { return static_cast<float>(State().difficulty) / 100.0f; }
std::int32_t DifficultyManager::MaxElementNumber() { return State().maxElementNumber; }

void DifficultyManager::AddDifficulty(std::int32_t value, bool clamp) { SetDifficulty(State().difficulty + value, clamp); }

void DifficultyManager::SetDifficulty(std::int32_t value, bool clamp) {
    if (clamp) value = std::min(std::max(value, MIN_DIFFICULTY), MAX_DIFFICULTY);
    State().difficulty = value;
}

DifficultyManager::LevelData DifficultyManager::GetLevel() { return LevelSelector::Instance().GetLevel(State().difficulty); }

// For a positive max, difficulty 0 gives half of it, 25 gives three quarters, and 50 or more gives
// max itself.
float DifficultyManager::GetSpeed(float max) {
    return std::min((static_cast<float>(State().difficulty) + 50) * 0.01f * max, max);
}

// May lower a number. At difficulty 0 a roll of 81 to 99 keeps it, 19 cases in 100; above 80 every
// roll does. Otherwise 9 becomes 4 to 8, as 4.5 rounds to the even 4 in the default rounding mode.
// A 2 can only draw 1 and so stays 2: lowering never produces a 1.
std::int32_t DifficultyManager::GetElementNumber(std::int32_t number) {
    if (number == 1 || number == State().maxElementNumber) return number;
    const int r = Draw(0, 100);
    if (r > 80 - State().difficulty) return number;
    const int a = Draw(static_cast<int>(std::nearbyint(static_cast<float>(number) * 0.5f)), number);
    return a < 2 ? number : a;
}

void DifficultyManager::SetIntegerDraw(IntegerDraw draw) { State().draw = std::move(draw); }

void DifficultyManager::Awake() {
    State().instance = this;
    // OnDestroy undoes this by hand with the same object and method, so the two lines must change
    // together.
    GameManager::OnWin = GameManager::OnWin + Extensions::Delegate(ENGINE_BIND(this, DifficultyManager, OnWinHandler));
    Listen(GameManager::OnLevelDecided, [](const LevelData& level) {
        // Starting from 0 makes a level without elements store 0.
        std::int32_t highest = 0;
        for (const auto& element : level.Elements) highest = std::max(highest, element.TrueNumber);
        State().maxElementNumber = highest;
    });
    Listen(BackToMainDialog::OnReturnToMain, [] { AddDifficulty(-30, true); });
    // Not clamped, unlike the other changes: 3 becomes -2 whatever the minimum is, until a clamped
    // change brings it back into range.
    Listen(GameOverScreen::OnSecondChance, [] { AddDifficulty(-5, false); });
    Listen(GameOverScreen::OnGiveUp, [] { AddDifficulty(-30, true); });
}

void DifficultyManager::OnDestroy() {
    GameManager::OnWin = GameManager::OnWin - Extensions::Delegate(ENGINE_BIND(this, DifficultyManager, OnWinHandler));
}

// A win with no required moves left adds 10 in total, clamped after each step; without a diamond
// list it adds 5.
void DifficultyManager::OnWinHandler() {
    AddDifficulty(5, true);
    auto* row = UI::Diamonds::DiamondList::Instance();
    if (row && row->RequiredMoves() == 0) AddDifficulty(5, true);
}

} // namespace Kestro::Skyrondel
