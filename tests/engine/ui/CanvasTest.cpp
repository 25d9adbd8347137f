/*
 * Checks how a canvas scales its UI to a screen and where that puts its children in the world.
 * Most tests build a root with a rect transform, add a Canvas, hang anchored children below it and
 * call FitToScreen, then read back the scale factor, world corners or lossy scale. The scale
 * arithmetic is also checked on its own through the static ComputeScaleFactor, which needs no
 * objects. The later tests change the render mode and camera and fit again, because the fit is
 * what applies those settings to the root's transform.
 */
#include "engine/ui/Canvas.h"

#include "engine/base/Exceptions.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
using Engine::Canvas;
using Engine::GameObject;
using Engine::Vector2;

// The expected values treat the match as a weight between two ratios, screen width over reference
// width at 0 and screen height over reference height at 1. In between, the logarithms are blended,
// not the ratios themselves.
TEST(Canvas, ScaleFollowsWidthHeightOrTheirLogBlend) {
    struct Case {
        Vector2 screen;
        float match;
        float expected;
    };
    // The cases take the reference to be 540 x 960. For 1080 x 960 the ratios are 2 and 1, so a
    // match of 0.5 gives 2^0.5 * 1^0.5 = sqrt(2), where a plain average would give 1.5. For 270 x
    // 1920 they are 0.5 and 2, whose logarithms cancel to a scale of 1.
    const Vector2 reference = Canvas::DefaultReferenceResolution;
    for (auto c : {Case{{540, 960}, 0, 1}, {{1080, 1920}, 0.3f, 2}, {{1080, 960}, 0, 2}, {{1080, 960}, 1, 1},
                   {{1080, 960}, 0.5f, std::sqrt(2.0f)}, {{270, 1920}, 0.5f, 1}})
        EXPECT_NEAR(Canvas::ComputeScaleFactor(c.screen, reference, c.match), c.expected, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

TEST(Canvas, RefusesAnEmptyReferenceAndClampsTheMatch) {
    GameObject* object = GameObject::Create("Canvas", GameObject::TransformKind::Rect);
    auto* canvas = object->AddComponent<Canvas>();
    EXPECT_THROW(canvas->SetReferenceResolution({0, 960}), Engine::ArgumentOutOfRangeException);
    // NaN compares false with every number, so a check written as "width <= 0" would let it pass.
    // This case keeps the check honest.
    EXPECT_THROW(canvas->SetReferenceResolution({NAN, 960}), Engine::ArgumentOutOfRangeException);
    canvas->SetMatchWidthOrHeight(3);
    EXPECT_EQ(canvas->MatchWidthOrHeight(), 1);
    // NaN has to end at 0 rather than stay NaN, since std::clamp alone would hand it back
    // unchanged and it would then spread into the scale.
    canvas->SetMatchWidthOrHeight(NAN);
    EXPECT_EQ(canvas->MatchWidthOrHeight(), 0);
}

// After a fit one world unit is one screen pixel with the origin at the bottom left, while the
// root's own rectangle stays in reference units. Corner 0 is the bottom left and corner 2 the top
// right.
TEST(Canvas, FittedCanvasMakesWorldSpaceTheScreenInPixels) {
    GameObject* root = GameObject::Create("Canvas", GameObject::TransformKind::Rect);
    auto* canvas = root->AddComponent<Canvas>();
    GameObject* full = GameObject::Create("Full", GameObject::TransformKind::Rect);
    full->SetParent(root, false);
    full->GetRectTransform()->SetAnchorMin({0, 0});
    full->GetRectTransform()->SetAnchorMax({1, 1});
    // With the anchors stretched over the whole parent, a zero size delta means exactly the
    // parent's size.
    full->GetRectTransform()->SetSizeDelta({0, 0});
    GameObject* corner = GameObject::Create("Corner", GameObject::TransformKind::Rect);
    corner->SetParent(root, false);
    corner->GetRectTransform()->SetAnchorMin({0, 0});
    corner->GetRectTransform()->SetAnchorMax({0, 0});
    corner->GetRectTransform()->SetSizeDelta({100, 50});
    // Half of its 100 x 50 size, which brings the box's lower left corner onto the canvas's
    // corner. At scale 2 its far corner is then at (200, 100).
    corner->GetRectTransform()->SetAnchoredPosition({50, 25});

    canvas->FitToScreen(1080, 1920);
    EXPECT_EQ(canvas->ScaleFactor(), 2);
    EXPECT_EQ(root->GetRectTransform()->GetRect().Size(), Vector2(540, 960));
    auto fullCorners = full->GetRectTransform()->GetWorldCorners();
    EXPECT_NEAR(fullCorners[0].x, 0, 1e-3f);
    EXPECT_NEAR(fullCorners[0].y, 0, 1e-3f);
    EXPECT_NEAR(fullCorners[2].x, 1080, 1e-3f);
    EXPECT_NEAR(fullCorners[2].y, 1920, 1e-3f);
    auto cornerCorners = corner->GetRectTransform()->GetWorldCorners();
    EXPECT_NEAR(cornerCorners[0].x, 0, 1e-3f);
    EXPECT_NEAR(cornerCorners[2].x, 200, 1e-3f);
    EXPECT_NEAR(cornerCorners[2].y, 100, 1e-3f);
}

TEST(Canvas, WarnsWhenItsObjectHasNoRectTransform) {
    // The capture has to exist before the component is added, because the warning is logged during
    // that step.
    TestSupport::LogCapture log;
    GameObject::Create("Plain")->AddComponent<Canvas>();
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Warning, "'Plain' has no rect transform"));
}

} // namespace

TEST(Canvas, LetterboxedTheReferenceFitsCentredAndCameraSpacePlacesTheUiInTheWorld) {
    GameObject* root = GameObject::Create("Canvas", GameObject::TransformKind::Rect);
    auto* canvas = root->AddComponent<Canvas>();
    GameObject* corner = GameObject::Create("Corner", GameObject::TransformKind::Rect);
    corner->SetParent(root, false);
    corner->GetRectTransform()->SetAnchorMin({1, 1});
    corner->GetRectTransform()->SetAnchorMax({1, 1});
    // A zero-sized box anchored at (1, 1) is a probe: its position is the canvas's top right
    // corner.
    corner->GetRectTransform()->SetSizeDelta({0, 0});

    canvas->FitToScreen(1080, 1000); // wider than tall: bars left and right
    // The smaller of 1080 / 540 = 2 and 1000 / 960 = 1.04, so the whole reference fits. The canvas
    // is then 562.5 pixels wide around x 540, which puts its right edge at 540 + 270 * scale =
    // 821.25.
    const float scale = 1000.0f / 960;
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), scale);
    EXPECT_EQ(root->GetRectTransform()->GetRect().Size(), Vector2(540, 960));
    EXPECT_NEAR(corner->GetTransform().Position().x, 540 + 270 * scale, 1e-2f);
    EXPECT_NEAR(corner->GetTransform().Position().y, 1000, 1e-2f);

    GameObject* eye = GameObject::Create("Camera");
    eye->GetTransform().SetPosition({1, 2, -10});
    auto* camera = eye->AddComponent<Engine::Camera>();
    // Half the height the camera sees, so the view is 9.6 world units tall.
    camera->orthographicSize = 4.8f;
    canvas->renderMode = Engine::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    canvas->FitToScreen(540, 960);
    // 9.6 world units over 960 canvas units.
    EXPECT_NEAR(root->GetTransform().LossyScale().x, 0.01f, 1e-6f);
    // The corner is 270 x 480 canvas units from the centre, or 2.7 x 4.8 world units at scale
    // 0.01, added to the camera's x and y. The z of 90 is the camera's -10 plus a canvas distance
    // of 100.
    const Engine::Vector3 world = corner->GetTransform().Position();
    EXPECT_NEAR(world.x, 1 + 2.7f, 1e-4f);
    EXPECT_NEAR(world.y, 2 + 4.8f, 1e-4f);
    EXPECT_NEAR(world.z, 90, 1e-4f);
    // Going back through the camera must land on the screen's top right pixel corner, which ties
    // the placement and the projection together.
    const Engine::Vector3 screen = canvas->WorldToScreen(world);
    EXPECT_NEAR(screen.x, 540, 1e-2f);
    EXPECT_NEAR(screen.y, 960, 1e-2f);
}

// A camera jolt must show on the field: a world-space canvas is scaled to its camera but
// stays put when the camera moves, so what it shows slides over the screen.
TEST(Canvas, WorldSpaceKeepsItsPlaceWhenTheCameraMoves) {
    GameObject* root = GameObject::Create("Canvas", GameObject::TransformKind::Rect);
    auto* canvas = root->AddComponent<Canvas>();
    GameObject* eye = GameObject::Create("Camera");
    eye->GetTransform().SetPosition({0, 0, -10});
    auto* camera = eye->AddComponent<Engine::Camera>();
    camera->orthographicSize = 4.8f;
    canvas->renderMode = Engine::RenderMode::WorldSpace;
    canvas->worldCamera = camera;
    canvas->FitToScreen(540, 960);
    EXPECT_NEAR(root->GetTransform().LossyScale().x, 0.01f, 1e-6f);
    EXPECT_EQ(root->GetTransform().Position(), Engine::Vector3(0, 0, 0));

    eye->GetTransform().SetPosition({0.5f, 0, -10});
    // The second fit is the point of the test: it may set the scale again but must not centre the
    // canvas on the moved camera.
    canvas->FitToScreen(540, 960);
    EXPECT_EQ(root->GetTransform().Position(), Engine::Vector3(0, 0, 0));
    // The canvas's centre is now left of the screen's centre by 0.5 world units (50 pixels).
    EXPECT_NEAR(canvas->WorldToScreen({0, 0, 0}).x, 270 - 50, 1e-2f);
}
