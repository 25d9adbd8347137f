#include "engine/input/InputPhase.h"

namespace Engine::InputPhase {

// No pointer events are queued yet: nothing to deliver.
void Run() {}

} // namespace Engine::InputPhase
