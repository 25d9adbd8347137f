#pragma once
// Waits a number of real seconds, and holds on while the pause condition is true. Real
// time passes during a pause and counts toward the wait.
#include "engine/routines/YieldInstruction.h"

#include <functional>

namespace Kestro::Skyrondel::Utility::YieldInstructions {

class WaitForSecondsPauseable : public Engine::CustomYieldInstruction {
public:
    WaitForSecondsPauseable(float waitTime, std::function<bool()> pauseCondition);
    bool KeepWaiting() override;

private:
    float startTime;
    float waitTime;
    std::function<bool()> pauseCondition;
};

} // namespace Kestro::Skyrondel::Utility::YieldInstructions
