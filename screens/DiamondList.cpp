#include "screens/DiamondList.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "gameplay/GameManager.h"
#include "gameplay/TurnManager.h"
#include "screens/GameOverScreen.h"

using Kestro::Skyrondel::UI::Diamonds::DiamondList;

ENGINE_REFLECT(DiamondList, "Kestro.Skyrondel.UI.Diamonds.DiamondList", Engine::ModuleNames::Game) {
    type.Base<Kestro::Skyrondel::Utility::Singletons::SingletonBehaviour<DiamondList>>();
}

namespace Kestro::Skyrondel::UI::Diamonds {

namespace {
constexpr auto CountedTurn = TurnManager::Require::Landed | TurnManager::Require::MoveElements |
                             TurnManager::Require::Destruction | TurnManager::Require::NoWin;
} // namespace

void DiamondList::Awake() {
    SingletonBehaviour::Awake();
    secondChanceToken = Popups::GameOverScreen::OnSecondChance.Add(ENGINE_BIND(this, DiamondList, GameOverScreenOnSecondChance));
    levelDecidedToken = GameManager::OnLevelDecided.Add(ENGINE_BIND(this, DiamondList, LevelDecided));
    TurnManager::Register(ENGINE_BIND(this, DiamondList, OnTurnEnd), CountedTurn);
}

void DiamondList::OnDestroy() {
    Popups::GameOverScreen::OnSecondChance.Remove(secondChanceToken);
    GameManager::OnLevelDecided.Remove(levelDecidedToken);
    TurnManager::Unregister(ENGINE_BIND(this, DiamondList, OnTurnEnd));
}

void DiamondList::LevelDecided(const SkyRondelEditor::Serialization::LevelData&) { requiredMoves = 0; }

void DiamondList::OnTurnEnd() {
    if (!GetGameObject()->ActiveInHierarchy()) return;
    ++requiredMoves;
}

void DiamondList::GameOverScreenOnSecondChance() {
    auto* manager = GameManager::Instance();
    if (manager && manager->IsEndlessMode()) return;
    requiredMoves = 0;
}

} // namespace Kestro::Skyrondel::UI::Diamonds
