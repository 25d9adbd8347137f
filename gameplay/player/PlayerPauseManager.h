#pragma once
// Freezes every live ball in mid-flight and later sends each on with the velocity it had.
// The velocities are kept by position in the list of live balls, which does not change
// while they are frozen.
#include "engine/math/Vector3.h"

#include <vector>

namespace Kestro::Skyrondel::PlayerManagement {

class PlayerPauseManager {
public:
    PlayerPauseManager() = delete;

    static bool IsPaused();
    // False ends the pause without giving any velocity back.
    static void SetIsPaused(bool value);
    // A second pause while paused keeps the first one's velocities.
    static void PauseAll();
    // Balls beyond the stored velocities keep theirs.
    static void UnpauseAll();
    // Entry i belongs to the i-th live ball; grows as needed and never shrinks.
    static const std::vector<Engine::Vector3>& Velocities();
};

} // namespace Kestro::Skyrondel::PlayerManagement
