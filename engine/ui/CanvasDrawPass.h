#pragma once
// The UI's part of a frame: every active screen-overlay canvas of the loaded scenes (the
// active scene first, then the persistent one) is fitted to the renderer's output and its
// active graphics are drawn depth first, each object's before its children's.
#include "engine/render/Color.h"

namespace Engine {

class Renderer;

class CanvasDrawPass {
public:
    static void Draw(Renderer& renderer);
    // Makes the frame loop's drawing step clear to the background, draw the UI and show
    // the frame. The renderer must outlive the installation (or replace it).
    static void InstallInFrameLoop(Renderer& renderer, Color background = Color::Black());
};

} // namespace Engine
