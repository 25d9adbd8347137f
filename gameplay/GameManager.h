#pragma once
// Drives play from level to level: the game state and mode, the levels started and the wins
// of the run, the win and the loss, and the level change. A level comes in through one
// frame-stepped routine that locks the ball and the field, publishes the level so the
// others build it, starts it and pops its elements in, and then unlocks both.
#include "config/levels/LevelData.h"
#include "engine/base/Event.h"
#include "engine/routines/Routine.h"
#include "framework/events/IterativeEvent.h"
#include "framework/singletons/SingletonBehaviour.h"

#include <cstdint>
#include <memory>

namespace Kestro::Skyrondel {

namespace Elements {
class Element;
}
namespace PlayerManagement {
class BasePlayer;
}

class GameManager : public Utility::Singletons::SingletonBehaviour<GameManager> {
public:
    using LevelData = SkyRondelEditor::Serialization::LevelData;

    enum class GameState { Running = 0, Won = 1, Lost = 2 };
    enum class GameMode { Levels = 0, Endless = 1 };

    // The level just decided, with its computed drop distance: the field is built from it.
    static Engine::Event<const LevelData&> OnLevelDecided;
    // Raised at every level start, once the game is running.
    static Engine::Event<> OnLevelStart;
    static Engine::Event<> OnLevelmodeStart;
    static Engine::Event<> OnEndlessStart;
    // Raised at every call of GameOver, also repeated ones for one loss.
    static Engine::Event<> OnGameOver;
    // Raised when a level is won; its listeners run one per frame. Null until the first
    // subscriber adds itself: `OnWin = OnWin + listener`.
    static std::shared_ptr<Utility::Events::IterativeEvent> OnWin;

    void Awake() override;
    // The first level comes in on the first frame, once every component of the scene exists.
    void Start() override;

    GameState State() const { return state; }
    GameMode Mode() const { return mode; }
    // Levels started since the application started; never reset.
    std::int32_t GameNumber() const { return gameNumber; }
    // Wins of the current run; a give-up and a return to the menu start a new run.
    std::int32_t WonGames() const { return wonGames; }
    bool IsPlaying() const { return state == GameState::Running; }
    bool HasWon() const { return state == GameState::Won; }
    bool HasLost() const { return state == GameState::Lost; }
    bool IsLevelMode() const { return mode == GameMode::Levels; }
    bool IsEndlessMode() const { return mode == GameMode::Endless; }

    // The next level for the current difficulty. The field is not cleared here.
    void ChangeLevel();
    // That level of the configuration, past the level choice; the field is cleared at once.
    // An unknown id, or a level that cannot be played, fails and starts nothing.
    void ChangeLevel(std::int32_t id);
    // Starts endless mode, unless a level change still holds its lock or the level is won.
    void StartEndless();
    bool CanStartEndless() const;
    // Whether a level change has not yet given its lock back.
    bool IsChangingLevel() const;
    void StartLevelMode();
    // Once per level: a second win before the next level start is ignored.
    void Win();
    void GameOver();
    void CallStart();

    // The distance from the lowest element's bottom edge to the floor line, over the turns
    // the level allows (its minimum moves plus "additional_turns"). At least one element.
    static float CalculateDropDistance(const LevelData& level);

    // The floor line, in play-field canvas units.
    static constexpr float FloorHeight = -295;

private:
    static Engine::Routine ChangeLevelRoutine(Engine::Ref<GameManager> self, LevelData level);
    void OnElementDestroyed(Elements::Element& element, PlayerManagement::BasePlayer& ball);
    void ResetWonGames() { wonGames = 0; }
    void StartLevelChange(const LevelData& level);

    GameState state = GameState::Running;
    GameMode mode = GameMode::Levels;
    std::int32_t gameNumber = 0;
    std::int32_t wonGames = 0;
    std::int32_t runningLevelChanges = 0;
    class LevelChangeLock;
};

} // namespace Kestro::Skyrondel
