#include "engine/ui/LayoutPhase.h"

namespace Engine::LayoutPhase {

// Canvases are still fitted while they are drawn: nothing to do here yet.
void Run() {}

} // namespace Engine::LayoutPhase
