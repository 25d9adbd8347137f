/*
 * Holds the one installed renderer with its background colour and, once per frame, opens the frame
 * on it, runs the canvas pass and closes the frame.
 */
#include "engine/render/DrawPipeline.h"

#include "engine/base/ResettableStatic.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasDrawPass.h"

namespace Engine::DrawPipeline {
namespace {
struct Installation {
    Renderer* renderer = nullptr;
    Color background = Color::Black();
};

Installation& State() {
    static ResettableStatic<Installation> installation;
    return *installation;
}
} // namespace

void Install(Renderer& renderer, Color background) { State() = {&renderer, background}; }

void Uninstall() { State() = {}; }

bool Installed() { return State().renderer != nullptr; }

void DrawFrame() {
    // Copied, not referenced: an Install or Uninstall during the pass takes effect from the next
    // frame.
    auto [renderer, background] = State();
    if (!renderer) return;
    renderer->BeginFrame(background);
    CanvasDrawPass::Draw(*renderer);
    renderer->EndFrame();
}

} // namespace Engine::DrawPipeline
