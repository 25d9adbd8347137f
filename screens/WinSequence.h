#pragma once
// Everything from the last destroyed element of a won level to the start of the next one, as
// one step sequence: the win screen opens, the ball flies out, once the screen is open the
// fireworks go off and the skin character comes in, the streak's bar fills, the turn-limit
// diamonds still held are paid into the win pile, banners may announce skins, the menu row
// comes back and the buttons wake up; the sequence then waits for the close button, lets any
// multiplied diamonds land, pours the pile into the counter, sends the menu row away and
// closes the screen, which starts the next level.
#include "engine/base/Event.h"
#include "framework/singletons/Singleton.h"
#include "framework/tasks/sequencing/TaskSequence.h"

#include <memory>

namespace Kestro::Skyrondel {

class WinSequence : public Utility::Singletons::Singleton<WinSequence> {
public:
    // Counts the finished level and the streak's win at once, then starts the steps on the
    // task manager. Without a win screen in the scene nothing is shown.
    void Play();
    // The step sequence of the latest win; null before the first.
    const std::shared_ptr<Utility::Tasks::Sequencing::TaskSequence>& Sequence() const { return sequence; }

    // Listeners decide whether they have something to announce for this win, then those that
    // do show it. A win calls the listeners subscribed when it began, skipping any whose
    // subscription has ended since (its owner was destroyed).
    Engine::Event<>& CheckForUnlocks() { return checkForUnlocks; }
    Engine::Event<>& DisplayUnlocks() { return displayUnlocks; }

    // Lets the step that waits, or the next one to wait, pass: at the close button this
    // closes the screen as a tap would. Once the close has been taken it does nothing, so a
    // late tap cannot hurry the pour past diamonds still flying into the pile.
    void ForceContinue();
    // Aborts the latest sequence, if any.
    void Abort();

    // The enabled flags of the win screen's close and video buttons and of the duplicate
    // offer; a disabled button ignores taps.
    static void SetButtonsActive(bool active);
    // Asks the listeners subscribed now, then lets them show what they found.
    static void CheckForNewNotifications();

private:
    friend class Utility::Singletons::Singleton<WinSequence>;
    WinSequence() = default;

    std::shared_ptr<Utility::Tasks::Sequencing::TaskSequence> sequence;
    // Whether the close of the latest sequence has been taken.
    std::shared_ptr<bool> closeTaken = std::make_shared<bool>(false);
    Engine::Event<> checkForUnlocks;
    Engine::Event<> displayUnlocks;
};

} // namespace Kestro::Skyrondel
