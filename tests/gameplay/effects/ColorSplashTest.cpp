/*
 * Follows a colour splash from the destroyed element that leaves it, through its growth, to the
 * swell and shrink that remove it. The tests hit elements through the field fixture, step frames
 * and compare each splash with its element. Removal is started by a landing or by the
 * second-chance event.
 */
#include "gameplay/effects/SplashFixture.h"

#include "engine/base/Exceptions.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/player/BasePlayer.h"
#include "screens/GameOverScreen.h"
#include "support/VectorNear.h"

namespace {

using namespace SplashTesting;
using namespace FieldTesting;

TEST_F(SplashTest, EachDestroyedElementLeavesASplashOfItsShapeAndColourThatShrinksAwayAfterTheLanding) {
    std::vector<Element*> destroyed;
    for (int shape = 0; shape < 3; ++shape) destroyed.push_back(&Shown(Record(60.0f * shape, 0, 1, shape)));
    auto& ball = Ball(5);
    for (Element* element : destroyed) Hit(*element, ball);
    TestSupport::StepFrames(6); // grown: 0.3 s
    const auto made = Splashes();
    ASSERT_EQ(made.size(), 3u);
    for (std::size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(i);
        const Element& element = *destroyed[i];
        auto* picture = dynamic_cast<Engine::Image*>(made[i]->Graphic());
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->Sprite().Get(), element.Image()->Sprite().Get());
        EXPECT_EQ(picture->Color(), element.Image()->Color());
        TestSupport::ExpectNear(made[i]->GetTransform().Position(), element.LevelDisplay()->GetTransform().Position(), 1e-4f);
        // Dividing by the element's own scale leaves only the splash's growth factor, which may
        // lie anywhere from 1.3 to 1.7.
        const float factor = made[i]->GetTransform().LocalScale().x / element.GetTransform().LocalScale().x;
        EXPECT_GE(factor, 1.3f);
        EXPECT_LE(factor, 1.7f);
    }

    BasePlayer::OnAllPlayersLanded.Raise();
    TestSupport::StepFrames(1);
    EXPECT_GT(made[0]->GetTransform().LocalScale().x, destroyed[0]->GetTransform().LocalScale().x * 1.3f) << "swells first";
    // With the frame before, this makes 11 frames of 1/16 s, about 0.69 s, which covers the 0.55 s
    // of swell and shrink.
    TestSupport::StepFrames(10); // 0.05 s swell, 0.5 s shrink, then gone at the end of the frame
    EXPECT_TRUE(Splashes().empty());
}

TEST_F(SplashTest, AGrowingSplashFollowsTheFieldAndSwellsFromWhereItIsWhenRemoved) {
    Element& element = Shown(Record(0, 0));
    Hit(element, Ball(9));
    TestSupport::StepFrames(2); // still growing
    ColorSplash& splash = *Splashes().at(0);
    const Engine::Vector3 before = splash.GetTransform().Position();
    ElementContainer::OnAfterMove.Raise({0, -0.4f, 0});
    TestSupport::ExpectNear(splash.GetTransform().Position(), before + Engine::Vector3(0, -0.4f, 0), 1e-5f);

    // The splash is removed before it is fully grown, so the swell is measured against this size:
    // at most a tenth more.
    const float reached = splash.GetTransform().LocalScale().x;
    Kestro::Skyrondel::UI::Popups::GameOverScreen::OnSecondChance.Raise();
    Engine::Time::SetTimeScale(0); // tweens run on real time
    TestSupport::StepFrames(1);
    const float swelling = splash.GetTransform().LocalScale().x;
    EXPECT_GT(swelling, reached);
    EXPECT_LE(swelling, reached * 1.1f + 1e-5f);
    ColorSplash::RemoveAll(); // no longer listening: the shrink goes on
    TestSupport::StepFrames(3);
    EXPECT_LT(splash.GetTransform().LocalScale().x, swelling);
    Engine::Time::SetTimeScale(1);
}

TEST_F(SplashTest, AShapeWithoutATemplateFailsWithTheBoundsError) {
    Element& element = Make(Record(0, 0, 1, 4));
    // Four templates leave 0 to 3 as valid shapes, so the element's shape 4 is the first one out
    // of range.
    splashes->splashTemplates.resize(4);
    EXPECT_THROW(splashes->GenerateDebug(element), Engine::IndexOutOfRangeException);
}

} // namespace
