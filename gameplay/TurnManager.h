#pragma once
// Decides when the actions of a turn end run. Each component registers its action with the
// conditions it needs; when every ball has landed, and once more in the win's listener
// sequence, every action whose conditions all hold runs, in registration order.
#include "core/extensions/Delegate.h"
#include "engine/base/FlagOperators.h"

#include <cstdint>

namespace Kestro::Skyrondel {

class TurnManager {
public:
    enum class Require : std::uint32_t {
        None = 0,
        Landed = 1,       // every ball has landed since the main ball's last launch
        MoveElements = 2, // the element movement lock is free
        Destruction = 4,  // the turn counts (see WasDestructive)
        NoWin = 8,        // the level is not won
        MovePlayer = 16,  // the aiming gate is open
    };

    TurnManager() = delete;

    // Appends an entry; an action registered twice runs twice.
    static void Register(Extensions::Delegate action, Require flags);
    // Removes every entry of that action, whatever its flags.
    static void Unregister(const Extensions::Delegate& action);

    // Built fresh on every call.
    static Require GetState();
    // Runs the due actions over a snapshot of the table. An action that throws ends the
    // walk: the rest of this turn end does not run and the failure goes on to the caller.
    static void CheckForTurnEnd();

    static bool CanMoveElements();
    // Always while "only_destructive_turns_count" is off; otherwise only when a ball
    // destroyed an element since the last launch.
    static bool WasDestructive();
    static bool CanMovePlayer();
    static std::size_t Count();
};

ENGINE_FLAG_OPERATORS(TurnManager::Require)

} // namespace Kestro::Skyrondel
