/*
 * Checks the two ways an element can move by itself: back and forth along a line while its scale
 * pulses, and round a centre. The path or orbit is put in the element's record, Make attaches the
 * matching modifier, and stepping frames of 1/16 s advances it with the level clock. With a
 * frequency of 1 a line takes 1 s out and 1 s back, easing as 0.5 - cos(pi * t) / 2. An orbit also
 * has to follow the field when that moves, which it does through a subscription that must end with
 * it.
 */
#include "FieldFixture.h"

#include "config/levels/MovementData.h"
#include "gameplay/elements/Movement.h"
#include "gameplay/elements/Orbital.h"
#include "support/VectorNear.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace {

using namespace FieldTesting;
using Kestro::Skyrondel::Elements::Movement;
using Kestro::Skyrondel::Elements::Orbital;
using Kestro::SkyRondelEditor::Serialization::LinearMovementData;
using Kestro::SkyRondelEditor::Serialization::RotationData;

class MovementModifierTest : public FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        // Comes after the base set-up, which creates the DifficultyManager. The times in the tests
        // hold at this difficulty.
        DifficultyManager::SetDifficulty(100, true); // full speed
    }
    // The path is the way from the start to the far end in canvas units, and the target scale is
    // reached at the far end. A phase of 0.5 starts the element there, half a period on.
    Element& Moving(Engine::Vector2 path, float targetScale, float phase = 0) {
        auto line = std::make_shared<LinearMovementData>();
        line->Path = path;
        line->frequency = 1;
        line->targetScale = targetScale;
        line->startPhaseOffset = phase;
        ElementData record = Record(0, 0);
        record.Movement = line;
        return Make(record);
    }
    // Centre 100 canvas units (1 world unit) right of the field's origin, where the element stands.
    Element& Orbiting(float degPerSecond) {
        auto orbit = std::make_shared<RotationData>();
        orbit->Center = Engine::Vector3(350, 405, 0) - Orbital::LOCAL_CENTER_OFFSET;
        // Degrees per second, positive for counter-clockwise. As the element stands at the origin,
        // its distance to the centre becomes the radius.
        orbit->DegPerSecond = degPerSecond;
        ElementData record = Record(0, 0);
        record.Movement = orbit;
        return Make(record);
    }
    // In canvas units, while Position() gives world units; the tests below use both.
    static Engine::Vector3 At(const Element& element) { return element.GetTransform().LocalPosition(); }
};

TEST_F(MovementModifierTest, TheStartPhaseChoosesWhichEndOfThePathTheElementStartsAt) {
    Element& atStart = Moving({100, 0}, 2);
    TestSupport::ExpectNear(At(atStart), Engine::Vector3(0, 0, ElementFactory::ElementZ), 1e-3f);
    EXPECT_EQ(dynamic_cast<Movement*>(atStart.Modifier())->InitialScale(), Engine::Vector2(1, 1));
    Element& atEnd = Moving({100, 0}, 2, 0.5f);
    TestSupport::ExpectNear(At(atEnd), Engine::Vector3(100, 0, ElementFactory::ElementZ), 1e-3f);
    // Being at the far end, the element has to appear at the target scale, not at the 1 of its
    // record.
    EXPECT_NEAR(dynamic_cast<Movement*>(atEnd.Modifier())->InitialScale().x, 2, 1e-5f);
    EXPECT_EQ(Element::Moving().size(), 2u);
}

TEST_F(MovementModifierTest, AMovementFollowsTheLevelClockAndStandsStillWhileElementsAreLocked) {
    Element& element = Moving({100, 0}, 1);
    TestSupport::StepFrames(16);
    EXPECT_NEAR(At(element).x, 100, 0.5f) << "half a period after 1 s";
    Element::SetCanMove(false);
    const float frozen = field->LevelTime();
    // Half a second that must not count. A clock that ran on would stand at 1.5 s here and put the
    // element at 50 instead of 100.
    TestSupport::StepFrames(8);
    EXPECT_EQ(field->LevelTime(), frozen);
    EXPECT_NEAR(At(element).x, 100, 0.5f);
    Element::SetCanMove(true);
    TestSupport::StepFrames(16);
    EXPECT_NEAR(At(element).x, 0, 0.5f) << "back at the start after 2 s of level clock";
}

// The move of the next frame: along the path and back, and round the orbit in its sense.
TEST_F(MovementModifierTest, TheMovementDirectionIsTheNextFramesStep) {
    Element& line = Moving({100, 0}, 1);
    TestSupport::StepFrames(8); // half-way out
    const Engine::Vector3 out = line.Modifier()->GetMovementDirection();
    // After 0.5 s the element is at 50; at 0.5625 s it will be at about 59.75, so the step is
    // about 9.75. For a line it is in canvas units.
    EXPECT_NEAR(out.x, 100 * (0.5f - std::cos(0.5625f * std::numbers::pi_v<float>) / 2) - 50, 0.05f);
    EXPECT_NEAR(out.y, 0, 1e-4f);
    TestSupport::StepFrames(16); // half-way back
    // Now at 1.5 s, where the element passes 50 again on its way back, so the step has the
    // opposite sign.
    EXPECT_LT(line.Modifier()->GetMovementDirection().x, -4);

    for (const float degPerSecond : {90.0f, -90.0f}) {
        Element& element = Orbiting(degPerSecond);
        TestSupport::StepFrames(3);
        auto* orbit = dynamic_cast<Orbital*>(element.Modifier());
        // Taken in world units, unlike the line above: the radius is 1 and a step is about 0.098.
        const Engine::Vector3 radius = element.GetTransform().Position() - orbit->WorldRotationCenter();
        const Engine::Vector3 step = orbit->GetMovementDirection();
        // A turn of 90 degrees per second moves 5.625 degrees in a frame of 1/16 s, 1 unit out.
        EXPECT_NEAR(step.Magnitude(), 2 * std::sin(5.625f / 2 * std::numbers::pi_v<float> / 180), 1e-3f) << degPerSecond;
        // The z part of the cross product of radius and step, which is positive for a
        // counter-clockwise turn.
        const float turning = radius.x * step.y - radius.y * step.x;
        EXPECT_EQ(turning > 0, degPerSecond > 0) << "counter-clockwise for a positive speed";
        element.Deactivate();
    }
}

// With no distance to cover, a scale that depended on the way travelled would stay at 1. Halfway
// through the period it has to be 2, and the position must not move.
TEST_F(MovementModifierTest, AZeroLengthPathStillPulsesTheScale) {
    Element& element = Moving({0, 0}, 2);
    TestSupport::StepFrames(16);
    TestSupport::ExpectNear(At(element), Engine::Vector3(0, 0, ElementFactory::ElementZ), 1e-4f);
    EXPECT_NEAR(element.GetTransform().LocalScale().x, 2, 1e-2f);
    EXPECT_EQ(element.GetTransform().LocalScale().z, 0);
}

TEST_F(MovementModifierTest, ANegativeOrbitTurnsClockwiseAndFollowsTheField) {
    Element& element = Orbiting(-90);
    TestSupport::StepFrames(16);
    // The element starts left of its centre at (1, 0). After 1 s at -90 degrees per second it
    // stands above it, at (1, 1); a counter-clockwise turn would end at (1, -1).
    TestSupport::ExpectNear(element.GetTransform().Position(), Engine::Vector3(1, 1, 0), 1e-2f);

    auto* orbit = dynamic_cast<Orbital*>(element.Modifier());
    // The orbit has to take the field's 0.5 downwards into its centre, or the element would circle
    // the old place.
    field->GetTransform().SetPosition({0, -0.5f, 0});
    TestSupport::StepFrames(1);
    TestSupport::ExpectNear(orbit->WorldRotationCenter(), Engine::Vector3(1, -0.5f, 0), 1e-4f);
}

TEST_F(MovementModifierTest, TheLowestPointOfAnOrbitIsItsCentreLessItsRadiusAtAnyAngle) {
    Element& element = Orbiting(45);
    element.GetTransform().SetLocalScale({1, 1, 0});
    auto* orbit = element.Modifier();
    for (int step = 0; step < 3; ++step) {
        // The centre is at (100, 0) and the radius is 100; the remaining 20 apply at a scale of 1,
        // which is why the scale is set again before the next reading. The readings come after
        // turns of 0, 14.06 and 28.13 degrees.
        TestSupport::ExpectNear(orbit->GetLowestPoint(), Engine::Vector3(100, -120, 0), 0.05f);
        TestSupport::StepFrames(5);
        element.GetTransform().SetLocalScale({1, 1, 0});
    }
}

TEST_F(MovementModifierTest, AReconfiguredOrbitStopsFollowingTheField) {
    Element& element = Orbiting(30);
    // A copy, so that Setup does not read from the same Data it is configuring.
    ElementData record = element.Data;
    Engine::Ref<Element> handle(&element);
    factory->Setup(handle, record);
    factory->Setup(handle, record);
    factory->Setup(handle, record);
    // Make has already subscribed once, so three further set-ups would leave four subscriptions if
    // the old one were not dropped each time.
    EXPECT_EQ(ElementContainer::OnAfterMove.Count(), 1u);
    element.Deactivate();
    // A pooled element must not keep listening, or field moves would still reach its old orbit.
    EXPECT_EQ(ElementContainer::OnAfterMove.Count(), 0u);
}

} // namespace
