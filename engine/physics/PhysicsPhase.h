#pragma once
// The frame's physics: one fixed step of the world, then the contacts of that step.
namespace Engine::PhysicsPhase {

void RunFixedStep();

} // namespace Engine::PhysicsPhase
