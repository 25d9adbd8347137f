/*
 * Tests when a ball counts as crushed, first by calling the rule with plain contact points and
 * pushes, then with real colliders on the field. The rule needs two contacts on nearly opposite
 * sides and a moving element that pushes towards the ball. The live tests wedge a ball between an
 * element and a box and count the crush events, with time stopped and with time running.
 */
#include "gameplay/player/CrushDetection.h"

#include "../elements/FieldFixture.h"
#include "BallFixture.h"
#include "config/levels/MovementData.h"
#include "engine/time/Time.h"


#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Kestro::Skyrondel::PlayerManagement::CrushDetection;
using Engine::Vector2;

Vector2 Direction(float degrees) {
    const float radians = degrees * 3.14159265f / 180.0f;
    return {std::cos(radians), std::sin(radians)};
}

TEST(CrushDetection, ASqueezeNeedsOppositeSidesAndAPushTowardsTheBall) {
    const Vector2 centre{0, 0};
    // The points are contacts on the ball's rim, and their angles are measured from its centre.
    const Vector2 below{0, -1};
    const Vector2 above{0, 1};
    // An element above the ball moving down at an angle to the element-to-ball direction.
    auto pushAbove = [](float degreesOff) {
        // The element sits straight above the centre, so -90 degrees points right at the ball and
        // degreesOff turns the push away from that.
        return CrushDetection::Push{{0, 2}, Direction(-90 + degreesOff)};
    };
    struct Case {
        const char* name;
        std::vector<Vector2> points;
        std::vector<CrushDetection::Push> pushes;
        bool crushed;
    };
    // The pairs close in on both limits. Exactly 120 degrees between the contacts is not enough
    // but 121 is, and a push may be 44 degrees off the line to the ball but not 46.
    const std::vector<Case> cases = {
        {"pressed from above onto the floor", {below, above}, {pushAbove(0)}, true},
        {"exactly 120 degrees apart: not opposite", {{1, 0}, {-0.5f, std::sqrt(3.0f) / 2}}, {pushAbove(0)}, false},
        {"121 degrees apart, pushed 44 degrees off", {{1, 0}, Direction(121)}, {pushAbove(44)}, true},
        {"121 degrees apart, pushed 46 degrees off", {{1, 0}, Direction(121)}, {pushAbove(46)}, false},
        {"a wall left, an element moving past above", {{-1, 0}, above}, {{{0, 2}, {1, 0}}}, false},
        {"opposite sides, nothing moving", {below, above}, {}, false},
        {"opposite sides, a moving element standing still", {below, above}, {{{0, 2}, {0, 0}}}, false},
        {"one overlap", {below}, {pushAbove(0)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CrushDetection::IsCrush(centre, c.points, c.pushes), c.crushed);
    }
}

// A ball resting on a box with a moving element pressed onto its top, on the field.
class LiveCrush : public FieldTesting::FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        Kestro::Skyrondel::DifficultyManager::SetDifficulty(100, true);
        BallTesting::UseShotValues();
        // The path leads straight down, so the element pushes towards the ball placed below it.
        auto down = std::make_shared<Kestro::SkyRondelEditor::Serialization::LinearMovementData>();
        down->Path = {0, -100};
        down->frequency = 1;
        down->targetScale = 1;
        auto record = FieldTesting::Record(0, 0);
        record.Movement = down;
        element = &Make(record);
        FieldTesting::Element::SetCanMove(false); // in place while it pops in
        TestSupport::StepFrames(16);
        FieldTesting::Element::SetCanMove(true);
        // Read after the pop-in, while the element has not yet left its place.
        const Engine::Vector3 top = element->GetTransform().Position();
        const float reach = 0.2f; // the element's circle: 20 canvas units
        ballTemplate = BallTesting::FieldBallTemplate("PlayerManagement.BasePlayer");
        ball = Engine::Instantiate(*ballTemplate, &area->Parent()->GetTransform())->GetComponent<BallTesting::BasePlayer>();
        const float radius = 0.2f, overlap = 0.02f;
        // The centres are 0.2 + 0.2 - 0.02 = 0.38 apart, so the circles overlap by 0.02 from the
        // start.
        const Engine::Vector3 at{top.x, top.y - reach - radius + overlap, 0};
        ball->GetTransform().SetPosition(at);
        auto* floor = Engine::GameObject::Create("Box");
        // The box is 0.1 high, which puts its top 0.18 below the ball's centre. With a radius of
        // 0.2, the ball overlaps it by 0.02 as well.
        floor->GetTransform().SetPosition({at.x, at.y - radius - 0.05f + overlap, 0});
        floor->AddComponent<Engine::BoxCollider2D>()->SetSize({2, 0.1f});
        ball->GetComponent<CrushDetection>()->OnCrush().Add([this] { ++crushes; });
    }
    void TearDown() override {
        // The time scale is global and would otherwise stay at 0 for the tests that follow.
        Engine::Time::SetTimeScale(1);
        FieldTest::TearDown();
    }

    std::shared_ptr<Engine::Template> ballTemplate;
    FieldTesting::Element* element = nullptr;
    BallTesting::BasePlayer* ball = nullptr;
    int crushes = 0;
};

TEST_F(LiveCrush, APausedElementDoesNotCrushTheBall) {
    // The ball still overlaps on both sides, but an element that stands still does not push.
    Engine::Time::SetTimeScale(0);
    TestSupport::StepFrames(4);
    EXPECT_EQ(crushes, 0);
}

TEST_F(LiveCrush, AMovingElementCrushesTheBall) {
    TestSupport::StepFrames(2);
    // The crush is reported once, not again for each frame in which the overlap lasts.
    EXPECT_EQ(crushes, 1);
}

} // namespace
