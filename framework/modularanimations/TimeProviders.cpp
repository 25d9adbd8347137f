/*
 * Reads the engine clock, either directly or as a running sum that keeps pace only when read once
 * per frame.
 */
#include "framework/modularanimations/TimeProviders.h"

#include "engine/time/Time.h"

namespace Kestro::Skyrondel::Utility::ModularAnimations::TimeProviders {

float LevelTimeProvider::GetTime() { return Engine::Time::TimeSinceLevelLoad(); }

float RunTimeProvider::GetTime() {
    runTime += Engine::Time::DeltaTime();
    return runTime;
}

} // namespace Kestro::Skyrondel::Utility::ModularAnimations::TimeProviders
