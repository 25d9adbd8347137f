#pragma once
// Waits until the predicate holds or more than `timeout` seconds of level time have passed;
// TimedOut tells afterwards which ended it. The predicate is asked first on every poll.
// Yield it as a shared pointer to read TimedOut after the wait.
#include "engine/routines/YieldInstruction.h"

#include <functional>

namespace Kestro::Skyrondel::Utility::YieldInstructions {

class WaitUntilWithTimeout : public Engine::CustomYieldInstruction {
public:
    WaitUntilWithTimeout(std::function<bool()> predicate, float timeout);
    bool KeepWaiting() override;
    bool TimedOut() const { return timedOut; }

private:
    std::function<bool()> predicate;
    float timeout;
    float startTime;
    bool timedOut = false;
};

} // namespace Kestro::Skyrondel::Utility::YieldInstructions
