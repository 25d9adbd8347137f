#pragma once
// The frame's input: delivers the pointer events queued for this frame.
namespace Engine::InputPhase {

void Run();

} // namespace Engine::InputPhase
