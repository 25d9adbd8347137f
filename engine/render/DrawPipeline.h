#pragma once
// The drawing part of a frame: clear to the background, a world pass per active camera
// (in hierarchy order), the screen-overlay UI from the overlay list that the layout phase
// built, then show the frame. With no renderer installed (headless) it draws nothing.
// Its body is engine/ui/DrawPipeline.cpp: the overlay pass draws UI graphics, and render
// stays below ui.
#include "engine/render/Color.h"

namespace Engine {
class Renderer;
}

namespace Engine::DrawPipeline {

// The renderer must stay alive until Uninstall (or the next Install).
void Install(Renderer& renderer, Color background);
void Uninstall();
bool Installed();
void DrawFrame();
// Gives the current viewport the installed renderer's sizes; without one it keeps its own.
void SyncViewport();

} // namespace Engine::DrawPipeline
