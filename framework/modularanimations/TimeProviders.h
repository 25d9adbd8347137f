#pragma once
// Time sources of modular animations; both step at the end of each frame.
#include "framework/modularanimations/Interfaces.h"

namespace Kestro::Skyrondel::Utility::ModularAnimations::TimeProviders {

// Scaled seconds since the last scene load.
class LevelTimeProvider : public Interfaces::ITimeProvider {
public:
    float GetTime() override;
    Engine::YieldValue GetYield() override { return Engine::WaitForEndOfFrame{}; }
};

// The summed scaled frame deltas: each read adds this frame's delta.
class RunTimeProvider : public Interfaces::ITimeProvider {
public:
    float GetTime() override;
    Engine::YieldValue GetYield() override { return Engine::WaitForEndOfFrame{}; }

private:
    float runTime = 0;
};

} // namespace Kestro::Skyrondel::Utility::ModularAnimations::TimeProviders
