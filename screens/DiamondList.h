#pragma once
// The row of turn-limit diamonds, as far as the game flow needs it until the row itself is
// built: it counts the moves used in the current level, one per counted turn end, from the
// level's decision or the last second chance on.
#include "config/levels/LevelData.h"
#include "engine/base/Event.h"
#include "framework/singletons/SingletonBehaviour.h"

#include <cstdint>

namespace Kestro::Skyrondel::UI::Diamonds {

class DiamondList : public Utility::Singletons::SingletonBehaviour<DiamondList> {
public:
    // Moves used in the current level; 0 at a win means the level was won with one shot.
    std::int32_t RequiredMoves() const { return requiredMoves; }

    void Awake() override;
    void OnDestroy() override;

    void LevelDecided(const SkyRondelEditor::Serialization::LevelData& level);
    // A turn-end action; counts nothing while the row is inactive.
    void OnTurnEnd();

private:
    void GameOverScreenOnSecondChance();

    std::int32_t requiredMoves = 0;
    Engine::EventToken secondChanceToken = 0;
    Engine::EventToken levelDecidedToken = 0;
};

} // namespace Kestro::Skyrondel::UI::Diamonds
