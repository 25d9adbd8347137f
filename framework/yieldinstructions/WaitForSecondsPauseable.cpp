/*
 * Measures real time from construction, not from the first poll; a wait of 5 s paused from second
 * 3 to 8 ends on the first poll after the pause.
 */
#include "framework/yieldinstructions/WaitForSecondsPauseable.h"

#include "engine/time/Time.h"

namespace Kestro::Skyrondel::Utility::YieldInstructions {

WaitForSecondsPauseable::WaitForSecondsPauseable(float wait, std::function<bool()> condition)
    : startTime(Engine::Time::RealtimeSinceStartup()), waitTime(wait), pauseCondition(std::move(condition)) {}

bool WaitForSecondsPauseable::KeepWaiting() {
    if (pauseCondition()) return true;
    return Engine::Time::RealtimeSinceStartup() - startTime < waitTime;
}

} // namespace Kestro::Skyrondel::Utility::YieldInstructions
