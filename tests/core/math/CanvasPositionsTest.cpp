/*
 * Checks conversions between canvas-local, world and anchor-offset coordinates, plus named points
 * of rectangles and pointer positions. The conversions find the canvas by name and the main camera
 * by its tag, so the tests build these objects in the scene first, or leave them out to see the
 * error. The last test repeats the checks on the real game scene, taking the expected values from
 * the canvas it finds there.
 */
#include "core/math/VectorUtility.h"

#include "support/EngineFixture.h"

#include "engine/assets/Resources.h"
#include "engine/base/Exceptions.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

namespace {
using Engine::Vector3;
using Kestro::Skyrondel::Utility::Math::Point;
using Kestro::Skyrondel::Utility::Math::VectorUtility;

// Compares per component with a tolerance, because scaled and inverted transforms do not give
// exact floats.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// The object must be created with the Rect kind: the static_cast below is unchecked and would be
// undefined behaviour on a plain transform.
Engine::RectTransform& MakeRect(const char* name, Engine::Vector2 size) {
    auto* object = Engine::GameObject::Create(name, Engine::GameObject::TransformKind::Rect);
    auto& rect = static_cast<Engine::RectTransform&>(object->GetTransform());
    rect.SetSizeDelta(size);
    return rect;
}

Engine::Camera& MakeCamera() {
    auto* object = Engine::GameObject::Create("Camera");
    // The tag is what makes this the main camera; without it the lookup would not find the object.
    object->SetTag(Engine::Camera::MainCameraTag);
    object->GetTransform().SetPosition({0, 0, -10});
    return *object->AddComponent<Engine::Camera>();
}

TEST(CanvasPositions, AnchorOffsetsStartAboveTheCanvasCornerAndConvertBack) {
    MakeCamera();
    MakeRect(VectorUtility::CanvasName, {400, 600});
    // The origin of the offsets lies 20 right of and 75 above the lower left corner. For 400 x 600
    // that corner is (-200, -300), which gives (-180, -225).
    ExpectNear(VectorUtility::AnchorOffsetToLocal({0, 0, 0}), {-180, -225, 0});
    ExpectNear(VectorUtility::LocalToAnchorOffset({-180, -225, 0}), {0, 0, 0});
}

TEST(CanvasPositions, NamedPointsOfARectangle) {
    MakeCamera();
    auto& canvas = MakeRect(VectorUtility::CanvasName, {400, 600});
    canvas.SetLocalScale({2, 2, 1});
    auto& rect = MakeRect("Box", {100, 50});
    struct Case {
        Point point;
        Engine::Space space;
        Vector3 expected;
    };
    // In Self space the points lie half a size from the centre: 50 across and 25 up for a 100 x 50
    // box. In World space the width counts as 200, so Bottom is the left corner -50 plus 100,
    // which is 50.
    const Case cases[] = {
        {Point::Top, Engine::Space::Self, {0, 25, 0}},
        {Point::TopRight, Engine::Space::Self, {50, 25, 0}},
        {Point::Center, Engine::Space::Self, {0, 0, 0}},
        {Point::Left, Engine::Space::Self, {-50, 0, 0}},
        {Point::BottomRight, Engine::Space::Self, {50, -25, 0}},
        // In world space the size goes through the canvas (scale 2), the corners through the box.
        {Point::Right, Engine::Space::World, {50, -25, 0}},
        {Point::Bottom, Engine::Space::World, {50, -25, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.point));
        ExpectNear(VectorUtility::GetRectPosition(rect, c.point, c.space), c.expected);
    }
    // The casts make values that name no point and no space; they must end in an exception instead
    // of a default position.
    EXPECT_THROW(VectorUtility::GetRectPosition(rect, static_cast<Point>(9), Engine::Space::Self), Engine::Exception);
    EXPECT_THROW(VectorUtility::GetRectPosition(rect, Point::Top, static_cast<Engine::Space>(2)), Engine::Exception);
    const Engine::Rect world = VectorUtility::GetWorldRect(rect);
    EXPECT_EQ(world, (Engine::Rect{-50, -25, 100, 50}));
}

TEST(CanvasPositions, LengthsScaleByTheCanvasAxisAndAFourthAxisIsAnIndexError) {
    MakeCamera();
    // A different scale per axis shows which one was used: axis 1 gives 5 * 3 = 15 and axis 2
    // gives 8 / 4 = 2.
    MakeRect(VectorUtility::CanvasName, {400, 600}).SetLocalScale({2, 3, 4});
    EXPECT_FLOAT_EQ(VectorUtility::ScaleLocalToWorld(5, 1), 15);
    EXPECT_FLOAT_EQ(VectorUtility::ScaleWorldToLocal(8, 2), 2);
    EXPECT_THROW(VectorUtility::ScaleLocalToWorld(1, 3), Engine::IndexOutOfRangeException);
    ExpectNear(VectorUtility::ScaleWorldToLocal(VectorUtility::ScaleLocalToWorld(Vector3(1, 2, 3))), {1, 2, 3});
}

TEST(CanvasPositions, AMissingOrInactiveCanvasOrCameraIsNamedAtEachCall) {
    // Returns the error text, or "no error" when nothing is thrown. That fallback contains neither
    // searched word, so a missing exception fails the find checks too.
    const auto message = [](auto call) {
        try {
            call();
        } catch (const Engine::InvalidOperationException& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_NE(message([] { VectorUtility::LocalToWorld({}); }).find("GameCanvas"), std::string::npos);
    auto& canvas = MakeRect(VectorUtility::CanvasName, {400, 600});
    // A canvas is enough for this conversion; the camera is only needed once a pointer position is
    // asked for.
    EXPECT_NO_THROW(VectorUtility::LocalToWorld({}));
    EXPECT_NE(message([] { VectorUtility::PointerWorldPos(Vector3{}); }).find("camera"), std::string::npos);
    // The earlier successful call must not leave a usable canvas behind: after deactivation the
    // lookup has to fail again.
    canvas.GetGameObject()->SetActive(false);
    EXPECT_NE(message([] { VectorUtility::LocalToWorld({}); }).find("GameCanvas"), std::string::npos);
}

// The shipped play scene, through a reload: the conversions find the new canvas and camera.
TEST(CanvasPositions, TheGameScenesCanvasBeforeAndAfterAReload) {
    // Scenes are loaded by name, so their directory has to be set before the first LoadScene.
    Engine::SceneManager::SetScenesDirectory(Engine::Resources::AssetsDirectory() / "scenes");
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        Engine::SceneManager::LoadScene("Game");
        TestSupport::StepFrames(1);
        auto* object = Engine::GameObject::Find(VectorUtility::CanvasName);
        ASSERT_NE(object, nullptr);
        const auto& canvas = static_cast<const Engine::RectTransform&>(object->GetTransform());
        const Engine::Rect size = canvas.GetRect();

        // An arbitrary offset must survive the trip to world space and back, whatever size and
        // scale the loaded canvas has.
        const Vector3 offset{100, 200, 0};
        ExpectNear(VectorUtility::WorldToAnchorOffset(VectorUtility::AnchorOffsetToWorld(offset)), offset);
        ExpectNear(VectorUtility::AnchorOffsetToWorld({0, 0, 0}),
                   canvas.TransformPoint({-size.width / 2 + 20, -size.height / 2 + 75, 0}));
        // Index 2 of the world corners is the top right one, which the named point has to match.
        const auto corners = VectorUtility::GetWorldCorners(canvas);
        ExpectNear(VectorUtility::GetRectPosition(canvas, Point::TopRight, Engine::Space::World), corners[2]);
        ExpectNear(VectorUtility::GetRectPosition(canvas, Point::Center, Engine::Space::World),
                   canvas.TransformPoint({0, 0, 0}));

        const Engine::Camera* camera = Engine::Camera::Main();
        ASSERT_NE(camera, nullptr);
        // The pointer's world position takes its z from the camera, not from the canvas plane.
        const Vector3 world = VectorUtility::PointerWorldPos(Vector3{270, 480, 0});
        EXPECT_FLOAT_EQ(world.z, camera->GetTransform().Position().z);
        // The overload for event data must agree with the one that takes the bare screen position.
        ExpectNear(VectorUtility::PointerWorldPos(Engine::PointerEventData{0, {270, 480}, {}, {}}), world);
    }
}

} // namespace
