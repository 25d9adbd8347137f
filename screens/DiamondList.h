#pragma once
// The row of turn-limit diamonds over a moves slider. Each diamond stands where the slider
// will be when its limit is used up; every counted turn uses one move, and a diamond whose
// limit has passed falls off. On a win each diamond still held pays the win-streak factor
// in diamonds, which fly into the win subtotal.
#include "config/levels/LevelData.h"
#include "engine/base/Event.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Slider.h"
#include "framework/singletons/SingletonBehaviour.h"

#include <cstdint>
#include <vector>

namespace Kestro::Skyrondel::UI::Diamonds {

class ListDiamond;

class DiamondList : public Utility::Singletons::SingletonBehaviour<DiamondList> {
public:
    // Local heights of the row while shown and while put away.
    static constexpr float ShownHeight = 37.5f;
    static constexpr float HiddenHeight = -37.5f;
    // How far inside the slider's ends the smallest and the largest limit sit.
    static constexpr float EndInset = 20;

    // Moves used in the current level; 0 at a win means the level was won with one shot.
    std::int32_t RequiredMoves() const { return requiredMoves; }
    const std::vector<Engine::Ref<ListDiamond>>& Diamonds() const { return diamonds; }
    Engine::Slider* MovesSlider() const { return slider.Get(); }

    void Awake() override;
    void OnDestroy() override;

    void LevelDecided(const SkyRondelEditor::Serialization::LevelData& level);
    // A turn-end action; counts nothing while the row is inactive.
    void OnTurnEnd();
    // Pays the held diamonds into the subtotal and ends once the last of them has landed.
    static Engine::Routine OnWinTask(Engine::Ref<DiamondList> self);
    void OnWin();
    // Give-up and return to the menu: the row slides away until the next level.
    void Remove();

private:
    static Engine::Routine LevelStartAnimation(Engine::Ref<DiamondList> self, float time, bool moveUp);
    static Engine::Routine ShowDiamonds(Engine::Ref<DiamondList> self, float scaleTime, float delay);
    void GameOverScreenOnSecondChance();
    void PlaceDiamonds();
    void HideAllDiamonds();
    Engine::RoutineHandle MoveTo(float height);

    std::vector<std::int32_t> diamondLimits;
    std::vector<Engine::Ref<ListDiamond>> diamonds;
    std::int32_t maxMoves = 0;
    Engine::Ref<Engine::Slider> slider;
    std::int32_t requiredMoves = 0;
};

} // namespace Kestro::Skyrondel::UI::Diamonds
