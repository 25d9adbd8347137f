#pragma once
// The frame's layout: rebuilds the marked rectangles and fits the canvases, with or without
// a renderer.
namespace Engine::LayoutPhase {

void Run();

} // namespace Engine::LayoutPhase
