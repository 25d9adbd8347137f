#include "engine/render/Viewport.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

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

TEST(Viewport, CamerasMapTheScreenToTheWorldThroughTheCurrentViewport) {
    Viewport::Current().SetSizes({540, 960}, {540, 960});
    auto* camera = Engine::GameObject::Create("Camera")->AddComponent<Engine::Camera>();
    camera->GetGameObject()->SetTag(Engine::Camera::MainCameraTag);
    camera->GetTransform().SetPosition({2, 1, -10});
    camera->orthographicSize = 4; // 120 pixels per unit
    ASSERT_EQ(Engine::Camera::Main(), camera);
    Vector3 world = camera->ScreenToWorldPoint({270 + 120, 480 - 240, 10});
    EXPECT_NEAR(world.x, 3, 1e-4f);
    EXPECT_NEAR(world.y, -1, 1e-4f);
    EXPECT_NEAR(world.z, 0, 1e-4f);
    for (Vector3 point : {Vector3(0, 0, 0), Vector3(-3.5f, 7, 1)}) {
        Vector3 back = camera->ScreenToWorldPoint(camera->WorldToScreenPoint(point));
        EXPECT_NEAR(back.x, point.x, 1e-4f);
        EXPECT_NEAR(back.y, point.y, 1e-4f);
        EXPECT_NEAR(back.z, point.z, 1e-4f);
    }
    // The viewport's default size is what a window would be; it never divides by zero.
    Viewport fresh;
    fresh.SetSizes({0, 0}, {0, 0});
    EXPECT_EQ(fresh.OutputSize(), Vector2(1, 1));
}

} // namespace
