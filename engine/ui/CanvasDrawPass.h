#pragma once
// The UI's part of a frame: every active screen-overlay canvas of the loaded scenes (the
// active scene first, then the persistent one) is fitted to the renderer's output and its
// active graphics are drawn depth first, each object's before its children's.
namespace Engine {

class Renderer;

class CanvasDrawPass {
public:
    static void Draw(Renderer& renderer);
};

} // namespace Engine
