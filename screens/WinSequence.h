#pragma once
// What a won level shows, as far as the game flow needs it until the full sequence is
// built: the win screen opens and the main ball flies out to it, the screen stays for 2 s of
// real time and closes, which starts the next level.
#include "framework/singletons/Singleton.h"

namespace Kestro::Skyrondel {

class WinSequence : public Utility::Singletons::Singleton<WinSequence> {
public:
    // Runs on the task manager; without a win screen in the scene it does nothing.
    void Play();

    static constexpr float ShowSeconds = 2.0f;

private:
    friend class Utility::Singletons::Singleton<WinSequence>;
    WinSequence() = default;
};

} // namespace Kestro::Skyrondel
