/*
 * Forwards to Input::ProcessQueued and keeps no state of its own.
 */
#include "engine/input/InputPhase.h"

#include "engine/input/Input.h"

namespace Engine::InputPhase {

void Run() { Input::ProcessQueued(); }

} // namespace Engine::InputPhase
