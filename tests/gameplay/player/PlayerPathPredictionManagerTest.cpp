/*
 * Feeds made-up pointer events to the aiming area and checks when they become an aim, a drawn path
 * and a launch. Press, Drag and Release go through At, which turns a world point into screen
 * pixels, so the area has to convert them back as it would for a real touch. The aim is held by
 * the area between events, and the drawn line is checked after a further frame. SetUp leaves the
 * ball grounded and movement allowed; a test that needs the gate closed undoes that itself.
 */
#include "AimFixture.h"

#include "engine/render/Camera.h"
#include "engine/ui/EventData.h"
#include "gameplay/player/PlayerBounceCorrection.h"
#include "gameplay/player/PlayerPathPredictionManager.h"
#include "support/EngineFixture.h"
#include "support/VectorNear.h"

#include <cmath>

namespace {

using namespace AimTesting;
using Kestro::Skyrondel::PlayerManagement::PlayerPathPredictionManager;

class AimInputTest : public AimTest {
protected:
    void SetUp() override {
        AimTest::SetUp();
        auto* camera = Engine::GameObject::Create("Camera");
        camera->SetTag(Engine::Camera::MainCameraTag);
        camera->GetTransform().SetPosition({0, 0, -10});
        camera->AddComponent<Engine::Camera>()->orthographicSize = 4.8f;
        Wall("Right", {2, 0}, {0.2f, 20});
        area = Engine::GameObject::Create("AimArea")->AddComponent<PlayerPathPredictionManager>();
        clickToken = PlayerPathPredictionManager::OnClick.Add([this] { ++clicks; });
        ball->SetIsGrounded(true);
        Player::SetCanMove(true);
    }

    // A pointer event at a world point (the default viewport shows 100 pixels per unit,
    // centred on the camera).
    static Engine::UiEventData At(Engine::Vector2 world, int pointerId = 0) {
        // World (1, 1) becomes pixel (370, 580), since the camera stands at x = 0, y = 0. Moving
        // it or changing its orthographicSize in SetUp shifts or rescales the mapping, so these
        // numbers must change with it.
        Engine::UiEventData data;
        data.pointerId = pointerId;
        data.position = {270 + world.x * 100, 480 + world.y * 100};
        return data;
    }
    void Press(Engine::Vector2 world, int id = 0) { auto data = At(world, id); area->OnPointerDown(data); }
    void Drag(Engine::Vector2 world, int id = 0) { auto data = At(world, id); area->OnDrag(data); }
    void Release(Engine::Vector2 world, int id = 0) { auto data = At(world, id); area->OnPointerUp(data); }

    PlayerPathPredictionManager* area = nullptr;
    int clicks = 0;
    Engine::EventToken clickToken = 0;
};

TEST_F(AimInputTest, ThePointerTurnsIntoAnUpwardAim) {
    struct Case {
        Engine::Vector2 pointer;
        Engine::Vector2 aim;
    };
    const float diagonal = std::sqrt(0.5f);
    // A pointer on the ball gives straight up rather than a zero vector. One level with the ball
    // is lifted to 45 degrees, and one below it is mirrored upwards: (4, -3) becomes (4, 3), which
    // divided by its length 5 is (0.8, 0.6).
    for (const Case& c : {Case{{0, 0}, {0, 1}}, Case{{0.5f, 0}, {diagonal, diagonal}}, Case{{4, -3}, {0.8f, 0.6f}}}) {
        SCOPED_TRACE(testing::Message() << "pointer (" << c.pointer.x << ", " << c.pointer.y << ")");
        TestSupport::ExpectNear(PlayerPathPredictionManager::GetPointerDirection(Engine::Vector3(c.pointer), true), c.aim, 1e-5f);
    }
}

TEST_F(AimInputTest, OnlyTheFirstPointerAims) {
    Press({1, 1}, 1);
    Drag({1, 2}, 1);
    Release({1, 2}, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(area->LastPointerDirection());
    EXPECT_FALSE(prediction->Draw());
    EXPECT_TRUE(ball->IsGrounded());
}

TEST_F(AimInputTest, APressJustAfterALandingIsIgnoredButTheSameFingerAimsOnceTheGateOpens) {
    ball->SetIsGrounded(false);
    ball->OnFloorCollision();
    Press({1, 1});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(area->LastPointerDirection());

    TestSupport::StepFrames(9); // 0.5 s of game time and a little more
    ASSERT_TRUE(Player::CanMove());
    // No second Press comes first: the drag alone has to take up the aim that the refused press
    // did not.
    Drag({1, 1});
    ASSERT_TRUE(area->LastPointerDirection());
    TestSupport::ExpectNear(*area->LastPointerDirection(), {std::sqrt(0.5f), std::sqrt(0.5f), 0}, 1e-5f);
    TestSupport::StepFrames(1);
    EXPECT_TRUE(prediction->Draw());
    EXPECT_EQ(prediction->LineSegment(0)->PositionCount(), 2);

    int launches = 0;
    const auto launched = Player::OnPlayerLaunched.Add([&] { ++launches; });
    Release({1, 1});
    EXPECT_EQ(launches, 1);
    EXPECT_FALSE(ball->IsGrounded());
    EXPECT_FALSE(area->LastPointerDirection());
    EXPECT_EQ(prediction->LineSegment(0)->PositionCount(), 0);
    // The handler holds a reference to the local launches, so it must be gone before the test
    // returns. The ASSERT lines stand before the Add, so no early exit can skip this.
    Player::OnPlayerLaunched.Remove(launched);
}

TEST_F(AimInputTest, APressBesideACloneStoresTheAimButNeitherDrawsNorLaunches) {
    auto* clone = Engine::GameObject::Create("Clone");
    clone->AddComponent<Engine::CircleCollider2D>();
    clone->AddComponent<Kestro::Skyrondel::PlayerManagement::BasePlayer>();

    Press({0, 1});
    EXPECT_EQ(clicks, 1);
    ASSERT_TRUE(area->LastPointerDirection());
    TestSupport::StepFrames(1);
    EXPECT_EQ(prediction->LineSegment(0)->PositionCount(), 0);
    Release({0, 1});
    EXPECT_TRUE(ball->IsGrounded());
    // Nothing was launched, so the aim is still stored; a release that does launch clears it, as
    // the test above shows.
    EXPECT_TRUE(area->LastPointerDirection());
}

} // namespace
