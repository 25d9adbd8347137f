/*
 * Follows an element from a ball's hit to its return to the pool, along with the element count and
 * the two events that announce its end. A hit compares the ball's number with the element's: it
 * either destroys the element or lowers its number by the configured damage. A destroyed element
 * is counted out at once but stays active for 3 s while its burst plays. Falling away, clearing
 * the field and a second chance are the other ways to change or end it, and none may count it out
 * twice.
 */
#include "FieldFixture.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/GameOverScreen.h"

#include <vector>

namespace {

using namespace FieldTesting;

class ElementTest : public FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        // Fixes the damage at 1, so expected numbers do not depend on the configuration. It comes
        // after the base set-up, which points the program at its fresh data directory.
        Mapping::Instance()->SetDamageElementOnCollision(1);
        destroyedBy = Element::OnElementDestroyedByPlayer.Add([this](Element& element, BasePlayer&) {
            destroyed.push_back(&element);
            // Read inside the handler, because the value at the moment of the event matters: a
            // listener that tests for a win must not find the last element still counted.
            countAtDestruction.push_back(Element::ElementCount());
        });
        // In spite of its name this event marks the end of an element's active life, not the hit.
        // After a hit it comes 3 s later, in a fall it comes at once.
        disabled = Element::OnElementDestroyed.Add([this](Element& element) { disabledElements.push_back(&element); });
    }
    Element& Numbered(int number) {
        Element& element = Make(Record(0, 0));
        element.SetLevel(number);
        element.GetTransform().SetLocalScale({1, 1, 0}); // popped in
        return element;
    }

    Engine::EventToken destroyedBy = 0, disabled = 0;
    std::vector<Element*> destroyed, disabledElements;
    std::vector<int> countAtDestruction;
};

TEST_F(ElementTest, ABallOfTheSameNumberDestroysAndAWeakerOneLowersTheNumberAndRecoils) {
    Element& equal = Numbered(5);
    Hit(equal, Ball(5));
    EXPECT_TRUE(equal.IsDestroyedInPlay());
    EXPECT_FALSE(equal.Collider()->Enabled());
    EXPECT_FALSE(equal.Image()->Enabled());
    ASSERT_FALSE(equal.ParticleSystems().empty());
    EXPECT_TRUE(equal.ParticleSystems()[0]->IsPlaying()) << "the destruction burst";
    ASSERT_EQ(destroyed.size(), 1u);

    Element& stronger = Numbered(5);
    Hit(stronger, Ball(4, {0, -1, 0}));
    EXPECT_FALSE(stronger.IsDestroyedInPlay());
    // 5 - 1 = 4: the configured damage is taken off, not the ball's own number, which would leave
    // 1.
    EXPECT_EQ(stronger.Level(), 4);
    EXPECT_EQ(stronger.LevelDisplay()->GetText(), "4");
    TestSupport::StepFrames(1);
    EXPECT_GT(stronger.Image()->GetTransform().LocalPosition().y, 0) << "pushed away from the ball";
    // Five frames in all make 0.3125 s, past the end of the recoil.
    TestSupport::StepFrames(4);
    EXPECT_NEAR(stronger.Image()->GetTransform().LocalPosition().y, 0, 1e-4f) << "back at its origin after 0.2 s";
}

TEST_F(ElementTest, ADamageBeyondTheNumberLeavesANegativeNumberThatAnyBallDestroys) {
    Mapping::Instance()->SetDamageElementOnCollision(10);
    Element& element = Numbered(3);
    Hit(element, Ball(1));
    // 3 - 10 = -7: the number is not held at 0, and the weaker ball does not destroy the element
    // on this first hit.
    EXPECT_EQ(element.LevelDisplay()->GetText(), "-7");
    Hit(element, Ball(1));
    EXPECT_TRUE(element.IsDestroyedInPlay());
}

TEST_F(ElementTest, TwoBallsInOneFrameDestroyOnceAndTheLastDestructionCountsToZeroFirst) {
    Element& element = Numbered(2);
    ASSERT_EQ(Element::ElementCount(), 1);
    Hit(element, Ball(3));
    // Arrives before a frame has passed, while the element is still active, so the element itself
    // has to ignore it.
    Hit(element, Ball(4));
    EXPECT_EQ(destroyed.size(), 1u);
    EXPECT_EQ(countAtDestruction, std::vector<int>{0}) << "the win test sees 0";
    EXPECT_EQ(Element::ElementCount(), 0);
}

TEST_F(ElementTest, ADestroyedElementGoesBackToThePoolAfterThreeSecondsAndIsCountedOutOnce) {
    Element& element = Numbered(1);
    Hit(element, Ball(1));
    EXPECT_TRUE(disabledElements.empty());
    TestSupport::StepFrames(47); // 2.94 s
    EXPECT_TRUE(element.IsActive());
    // 49 frames are 3.06 s. The return to the pool must not lower the count again, which already
    // went to 0 at the hit.
    TestSupport::StepFrames(2);
    EXPECT_FALSE(element.IsActive());
    EXPECT_EQ(disabledElements, std::vector<Element*>{&element});
    EXPECT_EQ(Element::ElementCount(), 0);
}

TEST_F(ElementTest, AFallAwayCountsAnElementOutOnceAndItsDisableIsAnnounced) {
    Element& element = Numbered(1);
    Make(Record(50, 0));
    ASSERT_EQ(Element::ElementCount(), 2);
    // Both the count and the announcements are complete when this call returns, although the
    // elements are still falling.
    field->RemoveAllElements();
    EXPECT_EQ(Element::ElementCount(), 0);
    EXPECT_EQ(disabledElements.size(), 2u);
    // The fall ends within these 0.625 s. Becoming inactive must neither announce the elements
    // again nor take the count below 0.
    TestSupport::StepFrames(10);
    EXPECT_FALSE(element.IsActive());
    EXPECT_EQ(Element::ElementCount(), 0);
    EXPECT_EQ(disabledElements.size(), 2u);
}

TEST_F(ElementTest, AnElementReusedBeforeItsPendingReturnIsNotSentBackByIt) {
    Element& element = Numbered(1);
    Hit(element, Ball(1));
    TestSupport::StepFrames(8);
    field->Clear(); // a give-up's level change, before the element's 3 s are over
    Element& reused = Make(Record(0, 0));
    // Guards the test's premise: with another element from the pool the old pending return could
    // not hit it, and the test would pass for nothing.
    ASSERT_EQ(&reused, &element);
    // 3 s more, 3.5 s after the hit. A return left over from the first life would have come 2.5 s
    // after the reuse.
    TestSupport::StepFrames(48);
    EXPECT_TRUE(reused.IsActive());
    EXPECT_FALSE(reused.IsDestroyedInPlay());
}

TEST_F(ElementTest, ASecondChanceTakesEveryDiamondAway) {
    ElementData record = Record(0, 0, 5);
    record.hasDiamond = true;
    Element& element = Make(record);
    ASSERT_NE(element.BonusStarManager(), nullptr);
    Kestro::Skyrondel::UI::Popups::GameOverScreen::OnSecondChance.Raise();
    EXPECT_FALSE(element.HasDiamond);
    EXPECT_EQ(element.BonusStarManager(), nullptr);
}

} // namespace
