/*
 * Steps the engine with a headless renderer installed and checks the last frame it kept against a
 * picture on disk. Step() and the comparison both read that kept frame, so keeping has to be
 * turned on before anything is drawn.
 */
#include "FrameCapture.h"

#include "EngineFixture.h"
#include "SurfacePixels.h"

#include "engine/render/DrawPipeline.h"

#include <SDL_image.h>

#include <cstdlib>
#include <stdexcept>

namespace TestSupport {

FrameCapture::FrameCapture(int width, int height, Engine::Color background)
    : renderer(Engine::Renderer::CreateHeadless(width, height)) {
    if (!renderer) throw std::runtime_error("no headless renderer");
    renderer->SetKeepLastFrame(true);
    Engine::DrawPipeline::Install(*renderer, background);
}

FrameCapture::~FrameCapture() { Engine::DrawPipeline::Uninstall(); }

const SDL_Surface* FrameCapture::Step(int frames) {
    StepFrames(frames);
    return renderer->LastFrame();
}

std::string FrameCapture::DifferenceFromReference(const std::string& path) const {
    // Checked before the rewrite below, so a missing frame cannot replace a reference.
    if (!renderer->LastFrame()) return "no frame was drawn";
    // Only the variable's presence counts: even a value of 0 rewrites the picture and reports no
    // difference.
    if (std::getenv("SKYRONDEL_UPDATE_REFERENCE_IMAGES")) {
        renderer->SaveLastFrame(path);
        return {};
    }
    SDL_Surface* expected = IMG_Load(path.c_str());
    if (!expected) return std::string("cannot read the reference: ") + IMG_GetError();
    // The message owns its text, so the loaded picture can be freed before returning.
    auto difference = FirstDifference(renderer->LastFrame(), expected, 0);
    SDL_FreeSurface(expected);
    return difference.value_or("");
}

} // namespace TestSupport
