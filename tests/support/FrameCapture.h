#pragma once
// Draws frames of the running scenes into a headless renderer and compares them with
// reference pictures. The software renderer gives the same pixels on every run, so a
// reference must match exactly; after a deliberate change in drawing, run with
// SKYRONDEL_UPDATE_REFERENCE_IMAGES=1 to rewrite the references, and look at them before
// committing.
#include "engine/render/Color.h"
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <memory>
#include <string>

namespace TestSupport {

class FrameCapture {
public:
    // A headless renderer of the size, installed for drawing; throws when none can be made.
    FrameCapture(int width, int height, Engine::Color background = Engine::Color::Black());
    ~FrameCapture();

    // Steps `frames` frames (1/16 s each) and returns the last one drawn, world and UI.
    const SDL_Surface* Step(int frames = 1);
    Engine::Renderer& Renderer() { return *renderer; }
    // Empty when the last frame matches the PNG at `path`; otherwise what differs. Rewrites
    // the reference instead when asked to by the environment.
    std::string DifferenceFromReference(const std::string& path) const;

private:
    std::unique_ptr<Engine::Renderer> renderer;
};

} // namespace TestSupport
