#include "engine/render/Viewport.h"

#include "engine/input/Input.h"
#include "engine/input/SdlPointerSource.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace {
using Engine::Vector2;
using Engine::Vector3;
using Engine::Viewport;

void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// A high-DPI window: 540 x 960 points over 1080 x 1920 pixels.
TEST(Viewport, ConvertsBetweenWindowScreenOutputAndCanvasAndBack) {
    Viewport viewport;
    viewport.SetSizes({540, 960}, {1080, 1920});
    ExpectNear(viewport.WindowToScreen({0, 0}), {0, 1920});
    ExpectNear(viewport.WindowToScreen({270, 960}), {540, 0});
    ExpectNear(viewport.ScreenToOutput({540, 0}), {540, 1920});
    ExpectNear(Viewport::ScreenToCanvas({540, 960}, 2), {270, 480});
    for (Vector2 window : {Vector2(0, 0), Vector2(13.5f, 700), Vector2(540, 960)}) {
        Vector2 screen = viewport.WindowToScreen(window);
        ExpectNear(viewport.ScreenToWindow(screen), window);
        ExpectNear(viewport.OutputToScreen(viewport.ScreenToOutput(screen)), screen);
        ExpectNear(Viewport::CanvasToScreen(Viewport::ScreenToCanvas(screen, 2), 2), screen);
    }
}

// A window wider than the portrait canvas (bars left and right) at twice its pixels: a
// pointer position, as the window pump reports it, is where the camera shows it.
TEST(Viewport, CamerasTakePointerPositionsInALetterboxedWindow) {
    Viewport::Current().SetSizes({1000, 960}, {2000, 1920});
    auto* camera = Engine::GameObject::Create("Camera")->AddComponent<Engine::Camera>();
    camera->GetGameObject()->SetTag(Engine::Camera::MainCameraTag);
    camera->GetTransform().SetPosition({2, 1, -10});
    camera->orthographicSize = 4.8f; // one canvas unit is 0.01 world unit
    ASSERT_EQ(Engine::Camera::Main(), camera);

    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 230; // the left edge of the canvas, past the bar
    press.button.y = 0;
    Engine::SdlPointerSource::Handle(press, Viewport::Current().WindowSize());
    Engine::Input::ProcessQueued();
    ASSERT_NE(Engine::Input::GetPointer(0), nullptr);
    const Vector3 corner = camera->ScreenToWorldPoint(Engine::Input::GetPointer(0)->position);
    EXPECT_NEAR(corner.x, 2 - 2.7f, 1e-4f);
    EXPECT_NEAR(corner.y, 1 + 4.8f, 1e-4f);
    EXPECT_NEAR(corner.z, -10, 1e-4f);

    struct Case {
        Vector3 pointer, world;
    };
    const std::vector<Case> cases = {
        {{270, 480, 10}, {2, 1, 0}},
        {{540, 960, 10}, {4.7f, -3.8f, 0}},
        {{-230, 0, 0}, {-3, 5.8f, -10}}, // on the bar: outside the canvas, still on the screen
    };
    for (const Case& c : cases) {
        const Vector3 world = camera->ScreenToWorldPoint(c.pointer);
        EXPECT_NEAR(world.x, c.world.x, 1e-4f);
        EXPECT_NEAR(world.y, c.world.y, 1e-4f);
        EXPECT_NEAR(world.z, c.world.z, 1e-4f);
        const Vector3 back = camera->WorldToScreenPoint(world);
        EXPECT_NEAR(back.x, c.pointer.x, 1e-3f);
        EXPECT_NEAR(back.y, c.pointer.y, 1e-3f);
        EXPECT_NEAR(back.z, c.pointer.z, 1e-4f);
    }
    // The overlay raycast and the world pass stay in screen pixels; the viewport converts.
    ExpectNear(Viewport::Current().PointerToScreen({0, 0}), {460, 1920});
    ExpectNear(Viewport::Current().ScreenToPointer({1000, 960}), {270, 480});
    // The viewport's default size is what a window would be; it never divides by zero.
    Viewport fresh;
    fresh.SetSizes({0, 0}, {0, 0});
    EXPECT_EQ(fresh.OutputSize(), Vector2(1, 1));
}

} // namespace
