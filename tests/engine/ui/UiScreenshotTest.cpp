#include "engine/render/DrawPipeline.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineFixture.h"
#include "support/SurfacePixels.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The sample screen holds one of every widget, declared in a scene description. Drawn by
// the software renderer it must match the reference within a small tolerance, so any
// change in drawing shows. After a deliberate change run with
// SKYRONDEL_UPDATE_REFERENCE_IMAGES=1 to rewrite the reference, and look at it first.
TEST(UiScreenshot, TheSampleScreenWithEveryWidgetMatchesTheReference) {
    TestSupport::LogCapture log;
    Engine::SceneManager::SetScenesDirectory(std::string(SKYRONDEL_TEST_DATA_DIR) + "/scenes");
    Engine::SceneManager::LoadScene("UiSample");
    auto renderer = Engine::Renderer::CreateHeadless(540, 960);
    ASSERT_NE(renderer, nullptr);
    renderer->SetKeepLastFrame(true);
    Engine::DrawPipeline::Install(*renderer, Engine::Color::Black());
    TestSupport::StepFrames(3);
    ASSERT_EQ(Engine::SceneManager::ActiveScene().Name(), "UiSample");
    for (const auto& line : log.Lines())
        EXPECT_NE(line.severity, Engine::ConsoleSeverity::Warning) << line.message;

    const std::string reference = std::string(SKYRONDEL_TEST_DATA_DIR) + "/render/ui-sample-screen.png";
    if (std::getenv("SKYRONDEL_UPDATE_REFERENCE_IMAGES")) {
        ASSERT_TRUE(renderer->SaveLastFrame(reference));
        GTEST_SKIP() << "rewrote " << reference;
    }
    SDL_Surface* expected = IMG_Load(reference.c_str());
    ASSERT_NE(expected, nullptr) << IMG_GetError();
    EXPECT_EQ(TestSupport::FirstDifference(renderer->LastFrame(), expected, 3), std::nullopt);
    SDL_FreeSurface(expected);
    Engine::DrawPipeline::Uninstall();
}

} // namespace
