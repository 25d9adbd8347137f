#pragma once
// The difficulty that follows the player through level mode: wins raise it, a continue
// lowers it a little, a give-up or a return to the menu lowers it sharply. It sets the pace
// of moving elements and the chance that an element's number is lowered. The state is
// process-wide; the component is the scene's door to it.
#include "config/levels/LevelData.h"
#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Kestro::Skyrondel {

class DifficultyManager : public Engine::Behaviour {
public:
    using LevelData = SkyRondelEditor::Serialization::LevelData;
    // A whole number from [minInclusive, maxExclusive).
    using IntegerDraw = std::function<int(int minInclusive, int maxExclusive)>;

    static constexpr std::int32_t MIN_DIFFICULTY = 5;
    static constexpr std::int32_t MAX_DIFFICULTY = 100;

    static DifficultyManager* Instance();

    // 0 at application start, below the clamp range until the first clamped change.
    static std::int32_t Difficulty();
    static float Difficulty01();
    static void AddDifficulty(std::int32_t value, bool clamp);
    // Limited to 5..100 when clamp is set.
    static void SetDifficulty(std::int32_t value, bool clamp);
    // The highest number among the elements of the level last decided.
    static std::int32_t MaxElementNumber();

    // The next level for the current difficulty.
    static LevelData GetLevel();
    // max at difficulty 50 and above, 55 % of it at difficulty 5.
    static float GetSpeed(float max);
    // The number an element gets: below difficulty 81 an element may be weakened to between
    // half and just below its number; 1 and the level's highest number are kept.
    static std::int32_t GetElementNumber(std::int32_t number);
    // Where GetElementNumber draws from; empty: the engine's random source.
    static void SetIntegerDraw(IntegerDraw draw);

    void Awake() override;
    void OnDestroy() override;

private:
    void OnWinHandler();
};

} // namespace Kestro::Skyrondel
