/*
 * Runs the loop of play: a level is chosen, brought in by a routine, played, and then won or lost.
 * Start begins the first change; after a win, the closing of the win screen begins the next one.
 * The routine publishes the level before CallStart sets the state to Running, which also arms Win
 * again. While a change runs, LevelChangeLock keeps elements and player still, and its count in
 * the manager tells StartEndless to wait. Turn logic elsewhere reads the state set here, so each
 * state is written before its event is raised.
 */
#include "gameplay/GameManager.h"

#include "config/moduleManagement/ConfigManager.h"
#include "config/playerdata/User.h"
#include "config/variables/ConfigMapping.h"
#include "engine/base/Console.h"
#include "engine/base/Exceptions.h"
#include "engine/base/StaticReset.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/routines/YieldInstruction.h"
#include "framework/tasks/TaskManager.h"
#include "gameplay/DifficultyManager.h"
#include "gameplay/elements/Element.h"
#include "gameplay/elements/ElementContainer.h"
#include "gameplay/elements/ElementStartAnimator.h"
#include "gameplay/levels/PlayableLevel.h"
#include "gameplay/palettes/ColorGroup.h"
#include "gameplay/player/Player.h"
#include "screens/BackToMainDialog.h"
#include "screens/GameOverScreen.h"
#include "screens/WinScreen.h"
#include "screens/WinSequence.h"

#include <fmt/format.h>

#include <algorithm>

using Kestro::Skyrondel::GameManager;

ENGINE_REFLECT(GameManager, "Kestro.Skyrondel.GameManager", Engine::ModuleNames::Game) {
    type.Base<Kestro::Skyrondel::Utility::Singletons::SingletonBehaviour<GameManager>>();
}

namespace Kestro::Skyrondel {

Engine::Event<const GameManager::LevelData&> GameManager::OnLevelDecided;
Engine::Event<> GameManager::OnLevelStart;
Engine::Event<> GameManager::OnLevelmodeStart;
Engine::Event<> GameManager::OnEndlessStart;
Engine::Event<> GameManager::OnGameOver;
std::shared_ptr<Utility::Events::IterativeEvent> GameManager::OnWin;

namespace {

// OnWin is dropped, not cleared, because null is its state before the first subscriber. The other
// events are plain objects and just lose their listeners.
[[maybe_unused]] const bool registered = Engine::StaticReset::Register([] {
    GameManager::OnWin.reset();
    GameManager::OnLevelDecided.Clear();
    GameManager::OnLevelStart.Clear();
    GameManager::OnLevelmodeStart.Clear();
    GameManager::OnEndlessStart.Clear();
    GameManager::OnGameOver.Clear();
});

using Elements::Element;
using Mapping = Utility::ConfigInstruction::ConfigHelpers::ConfigMapping;
using PlayerManagement::Player;

void Print(const std::string& line) { Engine::Console::Report(Engine::ConsoleSeverity::Info, line); }

} // namespace

// Holds the element lock and the closed aiming gate of one level change and gives both
// back once: at the routine's last step, or when the routine ends early (a failure, or its
// host gone), so that a broken level change cannot freeze the game for good.
class GameManager::LevelChangeLock {
public:
    explicit LevelChangeLock(Engine::Ref<GameManager> manager) : manager(manager) {
        // The count belongs to the manager, while the two movement gates are static. So the gates
        // are handled even when the reference is empty, and only the count depends on it.
        if (manager) ++manager->runningLevelChanges;
        Element::SetCanMove(false);
        Player::SetCanMove(false);
    }
    LevelChangeLock(const LevelChangeLock&) = delete;
    LevelChangeLock& operator=(const LevelChangeLock&) = delete;
    ~LevelChangeLock() { Release(); }

    void Release() {
        // The routine calls Release itself and the destructor calls it again. The flag keeps the
        // second call from lowering the count twice or reopening gates that a later level change
        // has closed.
        if (released) return;
        released = true;
        if (manager) --manager->runningLevelChanges;
        Player::SetCanMove(true);
        Element::SetCanMove(true);
    }

private:
    Engine::Ref<GameManager> manager;
    bool released = false;
};

void GameManager::Awake() {
    SingletonBehaviour::Awake();
    Listen(Element::OnElementDestroyedByPlayer, ENGINE_BIND(this, GameManager, OnElementDestroyed));
    // ChangeLevel is overloaded; the lambda settles on the one without an id, which asks for a
    // level at the difficulty of that moment.
    Listen(UI::Popups::WinScreen::OnAfterClose, [this] { ChangeLevel(); });
    Listen(UI::Popups::BackToMainDialog::OnReturnToMain, ENGINE_BIND(this, GameManager, ResetWonGames));
    Listen(UI::Popups::GameOverScreen::OnGiveUp, ENGINE_BIND(this, GameManager, ResetWonGames));
}

void GameManager::Start() { ChangeLevel(); }

void GameManager::OnElementDestroyed(Element&, PlayerManagement::BasePlayer&) {
    // This needs the count to have dropped already when the event is raised, or the last element
    // would not win the level. Endless mode has no win, so an empty field means nothing there.
    if (Element::ElementCount() == 0 && mode != GameMode::Endless) Win();
}

void GameManager::ChangeLevel() { StartLevelChange(DifficultyManager::GetLevel()); }

void GameManager::ChangeLevel(std::int32_t id) {
    const auto& levels = ModuleManagement::ConfigManager::GetAllLevels();
    auto found = std::find_if(levels.begin(), levels.end(), [id](const LevelData& level) { return level.Id == id; });
    if (found == levels.end()) throw Engine::KeyNotFoundException(fmt::format("No level has the id {0}", id));
    // Both checks stand before the field is cleared, so a refused id leaves the running level as
    // it was.
    if (auto reason = Levels::WhyUnplayable(*found); !reason.empty())
        throw Engine::KeyNotFoundException(fmt::format("Level {0} cannot be played: {1}", id, reason));
    if (auto* field = Elements::ElementContainer::Instance()) field->Clear();
    StartLevelChange(*found);
}

void GameManager::StartLevelChange(const LevelData& level) { StartRoutine(ChangeLevelRoutine(this, level)); }

// The level is taken by value because the routine outlives its caller: a reference could dangle
// after the first wait, and the drop distance is written into this copy. The manager comes as a
// Ref so that its end can be noticed between steps.
Engine::Routine GameManager::ChangeLevelRoutine(Engine::Ref<GameManager> self, LevelData level) {
    Print(fmt::format("Loading Level {0} ({1}) ", level.Name, level.Id) +
          fmt::format("Range: ({0}-{1}) ", level.DifficultyRange.start, level.DifficultyRange.End()) +
          fmt::format("Difficulty:{0}", DifficultyManager::Difficulty()));
    self->mode = GameMode::Levels;
    // The lock lives in the routine's frame, so it stays held across the waits and is released
    // when the frame is destroyed, also after an exception from the steps below.
    LevelChangeLock lock(self);
    co_yield Engine::WaitForSeconds{0.25f};

    // The distance must be filled in before the level becomes current and is announced, since both
    // pass this copy on.
    level.DropDistance = CalculateDropDistance(level);
    LevelData::SetCurrent(level);
    OnLevelDecided.Raise(level);
    // A listener may have ended the manager. Leaving here still reopens the gates through the
    // lock's destructor.
    if (!self) co_return;
    self->CallStart();
    co_yield Engine::WaitForSeconds{0.25f};

    // Play is already Running here, but the gates stay closed through the animations and one more
    // second. The fixed waits of the routine add up to 1.5 seconds.
    co_yield Elements::ElementStartAnimator::StartAnimations();
    co_yield Engine::WaitForSeconds{1.0f};
    lock.Release();
}

float GameManager::CalculateDropDistance(const LevelData& level) {
    if (level.Elements.empty())
        throw Engine::InvalidOperationException(fmt::format("Level {0} has no elements to drop", level.Id));
    const auto* lowest = &level.Elements.front();
    for (const auto& element : level.Elements)
        if (element.LocalPos().y < lowest->LocalPos().y) lowest = &element;
    // An element is 40 units high at scale 1. With the lowest one at y 105 and scale 1, 8 minimum
    // moves and 2 additional turns, the result is (105 + 295 - 20) / 10 = 38 units per turn.
    const float halfHeight = 40 * lowest->Scale.y / 2;
    std::int32_t turns = level.MinMoves + Mapping::Instance()->AdditionalTurns();
    // Zero turns would divide by zero, and a negative number would turn the drop into a rise.
    if (turns < 1) {
        Engine::Console::Report(Engine::ConsoleSeverity::Error,
                                fmt::format("Level {0} allows {1} turns; its drop distance takes 1", level.Id, turns));
        turns = 1;
    }
    return (lowest->LocalPos().y - FloorHeight - halfHeight) / static_cast<float>(turns);
}

void GameManager::CallStart() {
    ++gameNumber;
    // The number is raised first, so the palette changes at games 5, 10, 15 and so on, not at the
    // first one. It changes before OnLevelStart, so listeners find the new palette request already
    // made.
    if (gameNumber % 5 == 0) ColorGroup::ChangeColorPallet(&ModuleManagement::ConfigManager::GetColorpallet);
    state = GameState::Running;
    Print("=== START ===");
    OnLevelStart.Raise();
    User::Current().ShowAllDiamonds();
}

// A count instead of a flag: when two changes overlap, this stays true until both have released.
bool GameManager::IsChangingLevel() const { return runningLevelChanges > 0; }

bool GameManager::CanStartEndless() const { return !IsChangingLevel() && state != GameState::Won; }

// A level change under way would take the mode back, and a won level's next one would keep
// the endless row: both times the switch waits.
void GameManager::StartEndless() {
    if (!CanStartEndless()) return;
    Print("===ENDLESS===");
    // From here on, destroying the last element no longer wins. The mode is set first so that the
    // listeners already see endless mode.
    mode = GameMode::Endless;
    OnEndlessStart.Raise();
}

void GameManager::StartLevelMode() {
    // Set here as well as in the routine, so that OnLevelmodeStart finds the right mode. That
    // event comes before OnLevelDecided, which waits for the routine's first pause to pass.
    mode = GameMode::Levels;
    ChangeLevel();
    OnLevelmodeStart.Raise();
}

void GameManager::Win() {
    if (state == GameState::Won) return;
    ++wonGames;
    // Set before the win listeners run: a turn-end action that requires NoWin must already be held
    // back in that pass.
    state = GameState::Won;
    Print("=== WIN ===");
    WinSequence::Instance().Play();
    if (OnWin) Utility::Tasks::TaskManager::LightCoroutine(OnWin->IterativeInvoke());
}

void GameManager::GameOver() {
    state = GameState::Lost;
    Print("=== LOST ===");
    OnGameOver.Raise();
}

} // namespace Kestro::Skyrondel
