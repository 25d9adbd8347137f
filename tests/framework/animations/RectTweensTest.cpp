/*
 * Tests tweens of rectangles and the collections that run several tweens as one. A tween started
 * on the canvas takes its target's present state in its first step, inside the starting call, and
 * then advances by frames of 1/16 s, ending in the first frame that takes it past its time. A
 * collection follows the same course but starts its children one frame later, and it must bring
 * them to their end when it ends first. Sizes are compared in world units where scales differ.
 */
#include "framework/animations/AnimationCollection.h"
#include "framework/animations/MovementAnimation.h"
#include "framework/animations/RectTransformGrowAnimation.h"
#include "framework/animations/RectTransformMoveAnimation.h"
#include "framework/animations/RectTransformTransitionAnimation.h"
#include "framework/extensions/BehaviourAnimationExtension.h"

#include "engine/base/Exceptions.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "support/EngineFixture.h"

#include "support/VectorNear.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Kestro::Skyrondel::Extensions::BehaviourAnimationExtension;
using namespace Kestro::Skyrondel::Utility::Animations;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;
using TestSupport::ExpectNear;
using TestSupport::StepFrames;

class RectTweens : public ::testing::Test {
protected:
    // The parent is set first and without keeping the world placing, because the size delta and
    // anchored position that follow are relative to the parent.
    RectTransform* MakeRect(const char* name, RectTransform* parent, Vector2 size, Vector2 position) {
        auto object = Engine::GameObject::Create(name, Engine::GameObject::TransformKind::Rect);
        auto rect = object->GetRectTransform();
        if (parent) rect->SetParent(parent, false);
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        return rect;
    }

    // Order matters: the rectangle and the host below are both made from the canvas during member
    // initialisation.
    RectTransform* canvas = MakeRect("Canvas", nullptr, {1000, 1000}, {0, 0});
    RectTransform* rect = MakeRect("Moving", canvas, {200, 100}, {0, 0});
    Engine::Behaviour* host = canvas->GetGameObject()->AddComponent<Engine::Behaviour>();
};

TEST_F(RectTweens, AMoveByMinusOneWidthEndsOneWidthToTheLeft) {
    auto move = std::make_shared<RectTransformMoveAnimation>();
    // The offset counts in widths of the rectangle: -1 * 200 = -200 units.
    move->SetXOffset(-1);
    move->SetAnimationTime(0.25f);
    BehaviourAnimationExtension::RunAnimation(*host, move, rect);
    // A quarter second is four frames; the fifth passes it and ends the move.
    StepFrames(5);
    EXPECT_EQ(rect->Position(), Vector3(-200, 0, 0));
}

TEST_F(RectTweens, ATransitionWithAllFliesOntoTheOtherRectangle) {
    // Parent, size, position, pivot and scale all differ from those of the moving rectangle, so a
    // part that the transition failed to copy would show.
    auto other = MakeRect("Other", MakeRect("Elsewhere", canvas, {300, 300}, {250, -100}), {50, 80}, {20, 30});
    other->SetPivot({0, 1});
    other->SetLocalScale({2, 2, 1});
    // Read before the start, because re-parenting must leave the world position as it was.
    const Vector3 before = rect->Position();
    auto transition = std::make_shared<RectTransformTransitionAnimation>();
    transition->SetTargetRect(other);
    transition->SetFlags(RectTransitionFlags::All);
    transition->SetAnimationTime(0.25f);
    BehaviourAnimationExtension::RunAnimation(*host, transition, rect);
    EXPECT_EQ(rect->Parent(), other) << "re-parented at once";
    ExpectNear(rect->Position(), before, 1e-3f);
    // Four frames of movement, one to pass the time and one for the later start of the children.
    StepFrames(6);
    EXPECT_EQ(transition->RunningChildCount(), 0u);
    // Local sizes would not match. The other rectangle is 50 * 2 = 100 wide in the world; the
    // moved one is now its child with the same local scale, so at a world scale of 4 it needs a
    // width of only 25.
    Engine::Rect mine = AnimationData::GetWorldRect(*rect), theirs = AnimationData::GetWorldRect(*other);
    EXPECT_NEAR(mine.width, theirs.width, 1e-3f);
    EXPECT_NEAR(mine.height, theirs.height, 1e-3f);
    ExpectNear(rect->Position(), other->Position(), 1e-3f);
    EXPECT_EQ(rect->LocalScale(), other->LocalScale());
}

TEST_F(RectTweens, CopyParentAloneEndsAtItsFirstStep) {
    auto other = MakeRect("Other", canvas, {50, 50}, {300, 300});
    auto transition = std::make_shared<RectTransformTransitionAnimation>();
    transition->SetTargetRect(other);
    transition->SetFlags(RectTransitionFlags::CopyParent);
    transition->SetAnimationTime(1);
    auto handle = BehaviourAnimationExtension::RunAnimation(*host, transition, rect);
    // With no part left to animate, the duration of one second does not keep it running.
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(rect->Parent(), other);
}

TEST_F(RectTweens, ThePivotCopyKeepsTheBottomLeftCornerOfARotatedRectangle) {
    auto other = MakeRect("Other", canvas, {50, 50}, {300, 300});
    other->SetPivot({1, 0});
    // The rotation makes the test strict: a new pivot needs a shift of position to hold the
    // corner, and that shift has to be turned with the rectangle.
    rect->SetLocalEulerAngles({0, 0, 30});
    // Corner 0 is the bottom left one. It is read before the start, since the pivot is replaced in
    // the first step, without a frame passing.
    const Vector3 corner = rect->GetWorldCorners()[0];
    auto grow = std::make_shared<RectTransformGrowAnimation>();
    grow->SetTargetRect(other);
    grow->SetAnimationTime(1);
    BehaviourAnimationExtension::RunAnimation(*host, grow, rect);
    EXPECT_EQ(rect->Pivot(), Vector2(1, 0));
    ExpectNear(rect->GetWorldCorners()[0], corner, 1e-3f);
}

TEST_F(RectTweens, AGivenSizeIsInWorldOrOwnUnitsAndOtherSpacesFail) {
    // Doubles the world scale of the rectangle, so 100 by 50 of its own units are 200 by 100 in
    // the world.
    canvas->SetLocalScale({2, 2, 1});
    auto grow = std::make_shared<RectTransformGrowAnimation>();
    grow->SetTargetSize(100, 50, Engine::Space::Self);
    grow->SetAnimationTime(0.125f);
    BehaviourAnimationExtension::RunAnimation(*host, grow, rect);
    EXPECT_EQ(grow->TargetSize(), Vector2(200, 100)) << "own units times the world scale";
    StepFrames(3);
    EXPECT_EQ(rect->GetRect().Size(), Vector2(100, 50));

    grow->SetTargetSize(100, 50, Engine::Space::World);
    EXPECT_EQ(grow->TargetSize(), Vector2(100, 50));
    // An unknown space is refused by the setter itself, before any run.
    EXPECT_THROW(grow->SetTargetSize(1, 1, static_cast<Engine::Space>(2)), Engine::Exception);
}

// Two movements of the collection's target, recorded as the collection steps them.
class PairOfMoves : public AnimationCollection<Engine::Transform> {
public:
    // Held as members so that a test can look at the very objects the collection runs. They head
    // for x = 1 in one second and x = 2 in two.
    std::shared_ptr<MovementAnimation> first = Moving(1), second = Moving(2);
    Engine::Generator<std::shared_ptr<AnimationData>> GetAnimations() override {
        co_yield first;
        co_yield second;
    }

private:
    static std::shared_ptr<MovementAnimation> Moving(float x) {
        auto move = std::make_shared<MovementAnimation>();
        move->SetEndPoint({x, 0, 0});
        move->SetAnimationTime(x);
        return move;
    }
};

TEST_F(RectTweens, ChildrenStartOneFrameAfterTheCollection) {
    auto pair = std::make_shared<PairOfMoves>();
    pair->SetAnimationTime(10);
    BehaviourAnimationExtension::RunAnimation(*host, pair, rect);
    EXPECT_EQ(pair->first->StartPoint(), Vector3(0, 0, 0));
    EXPECT_FALSE(pair->first->Target()) << "not yet started";
    StepFrames(1);
    EXPECT_EQ(pair->first->Target(), rect);
    // The frame that starts a child adds nothing to its clock; its first update comes a frame
    // later.
    EXPECT_EQ(pair->first->Runtime(), 0) << "its first step is the start";
}

TEST_F(RectTweens, EndingInAFrameWithoutTimeAbortsChildrenThatCannotAdvance) {
    auto pair = std::make_shared<PairOfMoves>();
    pair->SetAnimationTime(10);
    auto handle = BehaviourAnimationExtension::RunAnimation(*host, pair, rect);
    // The first frame starts the children, the second gives them one update, so both are far from
    // done when the collection is aborted.
    StepFrames(2);
    pair->Abort();
    // A frame of zero length cannot carry a child past its time, so waiting for the clocks would
    // not end them. Both children place the same target, and the second, coming last, leaves it at
    // 2.
    StepFrames(1, 0);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(rect->Position(), Vector3(2, 0, 0)) << "the children ran their last update and end";
}

// A collection over one rectangle move of the collection's target.
class OneRectMove : public AnimationCollection<RectTransform> {
public:
    std::shared_ptr<RectTransformMoveAnimation> move = std::make_shared<RectTransformMoveAnimation>();
    Engine::Generator<std::shared_ptr<AnimationData>> GetAnimations() override { co_yield move; }
};

TEST_F(RectTweens, ACollectionEndingEarlyRunsARectangleMoveToItsEnd) {
    auto collection = std::make_shared<OneRectMove>();
    collection->SetAnimationTime(1);
    collection->move->SetXOffset(1);
    collection->move->SetAnimationTime(2);
    auto handle = BehaviourAnimationExtension::RunAnimation(*host, collection, rect);
    // Sixteen frames fill the collection's second and the seventeenth ends it. The move, with two
    // seconds, is only about half done by its own clock, yet the rectangle stands at the full 1 *
    // 200.
    StepFrames(17);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(rect->Position(), Vector3(200, 0, 0));
}

} // namespace
