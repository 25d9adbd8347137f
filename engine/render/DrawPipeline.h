#pragma once
// The frame's drawing: begin the frame, draw, end the frame. Headless runs without a
// screenshot install no renderer, and DrawFrame then does nothing.
#include "engine/render/Color.h"

namespace Engine {
class Renderer;
}

namespace Engine::DrawPipeline {

// The renderer must outlive the installation (Uninstall, or a reset of the statics).
void Install(Renderer& renderer, Color background);
void Uninstall();
bool Installed();
void DrawFrame();

} // namespace Engine::DrawPipeline
