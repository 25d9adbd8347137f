/*
 * Checks what the counter label shows and where its tracker stands. A test builds the counter
 * through the shared fixture, changes the shown count on User and reads back the text, the glyph
 * index and world positions, the latter after stepping a frame.
 */
#include "DiamondFixture.h"

namespace {

using namespace DiamondTesting;

class DiamondCounterTest : public DiamondTest {
protected:
    Engine::Text& Label() const { return *counter->GetComponent<Engine::Text>(); }
    // The world centre of laid-out character i of the label.
    Engine::Vector3 CentreOf(int i) const {
        const Engine::CharacterInfo& glyph = Label().GetTextInfo().characters.at(i);
        const Engine::Vector2 middle = (glyph.bottomLeft + glyph.topRight) / 2;
        return counter->GetTransform().TransformPoint({middle.x, middle.y, 0});
    }
};

TEST_F(DiamondCounterTest, ItShowsTheStoredCountAtCreationAndThenEveryShownCount) {
    // Shown count and stored count differ on purpose: the new label must read 7, not 2.
    User::Current().SetShownCount(2);
    MakeCounter("{0} <sprite=0>");
    EXPECT_EQ(Label().GetText(), "7 <sprite=0>");
    EXPECT_EQ(counter->SpriteIndex(), 0);
    EXPECT_EQ(counter->Center(), counter->GetTransform().GetChild(1));

    User::Current().SetShownCount(12);
    EXPECT_EQ(Label().GetText(), "12 <sprite=0>");
    // Laid-out characters are counted, not markup: 1, 2 and the space take 0 to 2, so the sprite
    // is 3.
    EXPECT_EQ(counter->SpriteIndex(), 3);
}

TEST_F(DiamondCounterTest, TheTrackerFollowsTheLastGlyphAsTheTextGrows) {
    MakeCounter("{0}<sprite=0>x<sprite=0>");
    User::Current().SetShownCount(9);
    ASSERT_EQ(counter->SpriteIndex(), 3) << "of two glyphs, the last one";
    StepFrames(1);
    const Engine::Vector3 before = counter->StarTracker()->Position();
    EXPECT_EQ(before, CentreOf(3));

    // A second digit pushes each later character on by one, so the last glyph moves from 3 to 4.
    User::Current().SetShownCount(10);
    StepFrames(1);
    EXPECT_EQ(counter->SpriteIndex(), 4);
    EXPECT_EQ(counter->StarTracker()->Position(), CentreOf(4));
    EXPECT_NE(counter->StarTracker()->Position(), before);
}

TEST_F(DiamondCounterTest, OverlappingWigglesEndAtTheLabelsOwnScale) {
    MakeCounter();
    counter->StartWiggle();
    StepFrames(1);
    EXPECT_GT(counter->GetTransform().LocalScale().x, 1);
    EXPECT_LT(counter->GetTransform().LocalScale().y, 1);
    // Started while the first still runs; a wiggle that took the current, stretched scale as its
    // base would end away from 1.
    counter->StartWiggle();
    StepFrames(2);
    counter->StartWiggle();
    StepFrames(6);
    EXPECT_EQ(counter->GetTransform().LocalScale(), Engine::Vector3(1, 1, 1));
}

} // namespace
