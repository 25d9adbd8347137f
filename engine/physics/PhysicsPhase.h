#pragma once
namespace Engine::PhysicsPhase {

// One fixed physics step: moved transforms into Box2D, the Box2D step, moved bodies back
// into their transforms, then the contacts of the step delivered to the behaviours.
void RunFixedStep();

} // namespace Engine::PhysicsPhase
