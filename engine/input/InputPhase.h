#pragma once
namespace Engine::InputPhase {

// Delivers the pointer events queued for this frame.
void Run();

} // namespace Engine::InputPhase
