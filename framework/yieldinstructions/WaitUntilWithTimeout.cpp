/*
 * Counts level time from construction; with a timeout of 2 s, a poll at exactly 2 s waits on, and
 * a predicate true at a later poll still counts as success.
 */
#include "framework/yieldinstructions/WaitUntilWithTimeout.h"

#include "engine/time/Time.h"

namespace Kestro::Skyrondel::Utility::YieldInstructions {

WaitUntilWithTimeout::WaitUntilWithTimeout(std::function<bool()> p, float t)
    : predicate(std::move(p)), timeout(t), startTime(Engine::Time::TimeSinceLevelLoad()) {}

bool WaitUntilWithTimeout::KeepWaiting() {
    if (predicate()) {
        timedOut = false;
        return false;
    }
    float elapsed = Engine::Time::TimeSinceLevelLoad() - startTime;
    timedOut = elapsed > timeout;
    return !timedOut;
}

} // namespace Kestro::Skyrondel::Utility::YieldInstructions
