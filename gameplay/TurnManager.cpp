/*
 * Keeps a table of actions with required conditions and runs the matching ones when a turn ends.
 * Game events set two flags in the table, landed and destructive; the other conditions are read
 * from the elements, the player and the game manager at the moment of the check. The first access
 * to the table subscribes to those events. Registration replaces the list instead of editing it,
 * so actions may register or unregister while a check is walking it.
 */
#include "gameplay/TurnManager.h"

#include "config/variables/ConfigMapping.h"
#include "engine/base/ResettableStatic.h"
#include "gameplay/GameManager.h"
#include "gameplay/elements/Element.h"
#include "gameplay/player/BasePlayer.h"
#include "gameplay/player/Player.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Kestro::Skyrondel {

namespace {

using Extensions::Delegate;
using Mapping = Utility::ConfigInstruction::ConfigHelpers::ConfigMapping;
using PlayerManagement::BasePlayer;
using PlayerManagement::Player;

struct Requirement {
    Delegate action;
    TurnManager::Require flags;
};

struct Table {
    std::shared_ptr<const std::vector<Requirement>> listeners = std::make_shared<const std::vector<Requirement>>();
    bool destructive = false;
    bool playersLanded = false;
    bool subscribed = false;
};

void CheckForTurnEndStatic() { TurnManager::CheckForTurnEnd(); }

// Subscribes to the events it follows on first use; the events are cleared with it between
// tests, so a reset makes the next use subscribe again.
Table& State() {
    static Engine::ResettableStatic<Table> state;
    Table& table = *state;
    if (table.subscribed) return table;
    // Set before the subscriptions, so that a nested call of State returns at once and does not
    // subscribe twice.
    table.subscribed = true;
    // Added ahead of the turn-end check on the same event, which needs Landed to be set by then.
    BasePlayer::OnAllPlayersLanded.Add([] { State().playersLanded = true; });
    Player::OnPlayerLaunched.Add([] { State().playersLanded = false; });
    // Cleared at launch, not at landing, so a destruction still counts in the check after landing
    // and in the later one after a win.
    Player::OnPlayerLaunched.Add([] { State().destructive = false; });
    Elements::Element::OnElementDestroyedByPlayer.Add([](auto&, auto&) { State().destructive = true; });
    BasePlayer::OnAllPlayersLanded.Add([] { TurnManager::CheckForTurnEnd(); });
    // The win state is set before this listener runs, so actions requiring NoWin stay out of this
    // pass as long as the level remains won.
    GameManager::OnWin = GameManager::OnWin + Delegate::Static(&CheckForTurnEndStatic, "TurnManager", "CheckForTurnEnd");
    return table;
}

void Change(const std::function<void(std::vector<Requirement>&)>& change) {
    // Works on a copy; a walk in progress keeps the old list alive through its own pointer.
    auto next = std::make_shared<std::vector<Requirement>>(*State().listeners);
    change(*next);
    State().listeners = std::move(next);
}

} // namespace

void TurnManager::Register(Delegate action, Require flags) {
    Change([&](auto& list) { list.push_back({std::move(action), flags}); });
}

void TurnManager::Unregister(const Delegate& action) {
    Change([&](auto& list) {
        list.erase(std::remove_if(list.begin(), list.end(), [&](const Requirement& entry) { return entry.action == action; }),
                   list.end());
    });
}

TurnManager::Require TurnManager::GetState() {
    Require state = State().playersLanded ? Require::Landed : Require::None;
    if (WasDestructive()) state = state | Require::Destruction;
    if (CanMoveElements()) state = state | Require::MoveElements;
    auto* manager = GameManager::Instance();
    // Without a manager nothing can have been won, so the condition holds.
    if (!manager || !manager->HasWon()) state = state | Require::NoWin;
    if (CanMovePlayer()) state = state | Require::MovePlayer;
    return state;
}

void TurnManager::CheckForTurnEnd() {
    // Read once for the whole walk: an action that closes a gate does not hold back the ones after
    // it. An action unregistered during the walk still runs this time.
    const Require state = GetState();
    const auto snapshot = State().listeners;
    for (const auto& entry : *snapshot)
        if ((entry.flags & state) == entry.flags) entry.action();
}

bool TurnManager::CanMoveElements() { return Elements::Element::CanMove(); }

bool TurnManager::WasDestructive() { return !Mapping::Instance()->OnlyDestructiveTurnsCount() || State().destructive; }

bool TurnManager::CanMovePlayer() { return Player::CanMove(); }

std::size_t TurnManager::Count() { return State().listeners->size(); }

} // namespace Kestro::Skyrondel
