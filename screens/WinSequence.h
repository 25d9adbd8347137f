#pragma once
// What a won level does, as far as the game flow needs it until the full sequence is
// built: the finished level and the win streak are counted, the win screen opens, the main
// ball flies out to it, once the screen is open the fireworks go off and the skin character
// comes in, the streak's bar fills, the turn-limit diamonds still held are paid into the win
// pile, the menu row comes back, the screen stays for 2 s of real time, or until its close
// button is clicked, the pile pours into the counter, the menu row moves away and the screen
// closes, which starts the next level. No step sequence is built yet, so Sequence() stays
// null.
#include "framework/singletons/Singleton.h"
#include "framework/tasks/sequencing/TaskSequence.h"

#include <memory>

namespace Kestro::Skyrondel {

class WinSequence : public Utility::Singletons::Singleton<WinSequence> {
public:
    // Counts the finished level and the streak's win at once, then runs on the task
    // manager; without a win screen in the scene nothing is shown.
    void Play();
    // The step sequence of the latest win.
    const std::shared_ptr<Utility::Tasks::Sequencing::TaskSequence>& Sequence() const { return sequence; }

    static constexpr float ShowSeconds = 2.0f;

private:
    friend class Utility::Singletons::Singleton<WinSequence>;
    WinSequence() = default;

    std::shared_ptr<Utility::Tasks::Sequencing::TaskSequence> sequence;
};

} // namespace Kestro::Skyrondel
