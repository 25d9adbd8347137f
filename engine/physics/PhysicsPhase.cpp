#include "engine/physics/PhysicsPhase.h"

namespace Engine::PhysicsPhase {

// No physics world yet: nothing to step.
void RunFixedStep() {}

} // namespace Engine::PhysicsPhase
