// Scoring a flight and showing the praise it earns, alone and in the game scene.
#include "gameplay/GameFlowFixture.h"

#include "config/variables/ConfigMapping.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "gameplay/TurnManager.h"
#include "gameplay/elements/Element.h"
#include "gameplay/elements/ElementBonusstarManager.h"
#include "gameplay/player/BasePlayer.h"
#include "gameplay/player/Player.h"
#include "gameplay/powerups/PowerupManager.h"
#include "screens/messages/LetterAnimator.h"
#include "screens/messages/MessageAnimator.h"
#include "screens/messages/MessageManager.h"

#include <string>

namespace {

using namespace GameFlowTesting;
using Kestro::Skyrondel::UI::Messages::MessageAnimator;
using Kestro::Skyrondel::UI::Messages::MessageManager;
using Kestro::Skyrondel::PlayerManagement::BasePlayer;
using Kestro::Skyrondel::Elements::Element;
using TestSupport::StepFrames;

// Points add up from separate rules: the share of elements destroyed, the distance, 2 per diamond,
// 3 per powerup and 3 for top speed. The cases sit at or near the steps: 5 points reach message 1,
// 10 message 2, 12 message 3 and 15 message 4, while 3 points reach none.
TEST(MessageEvaluation, PointsOfAFlightAndTheMessageTheyReach) {
    struct Case {
        int destroyed;
        float distance; // canvas units
        int diamonds, powerups;
        bool maxSpeed;
        int points, message;
    };
    // With 20 elements, 5, 10 and 15 destroyed are 25, 50 and 75 percent, worth 2, 5 and 10
    // points. Distance gives a point at 2000 units, two at 4000 and no more than three however far
    // the ball flies.
    const Case cases[] = {
        {5, 0, 0, 0, false, 2, 0},     {10, 0, 0, 0, false, 5, 1},    {15, 0, 0, 0, false, 10, 2},
        {1, 1960, 0, 2, false, 6, 1},  {15, 2000, 0, 0, false, 11, 2}, {15, 0, 1, 0, false, 12, 3},
        {15, 0, 1, 0, true, 15, 4},    {15, 4000, 1, 0, false, 14, 3}, {1, 1999, 0, 0, false, 0, 0},
        {1, 12000, 0, 0, false, 3, 0}, {1, 1e9f, 0, 0, false, 3, 0},
    };
    for (const Case& c : cases) {
        // FlightStats has its fields in another order than Case, with the distance first and the
        // top speed flag before the powerups.
        const MessageManager::FlightStats stats{c.distance, c.destroyed, c.diamonds, c.maxSpeed, c.powerups};
        const auto evaluation = MessageManager::Evaluate(stats, 20);
        EXPECT_EQ(evaluation.points, c.points) << c.destroyed << " destroyed, " << c.distance << " units";
        EXPECT_EQ(evaluation.message, c.message) << c.destroyed << " destroyed, " << c.distance << " units";
    }
    // An endless game before any level has no element count: no share.
    EXPECT_EQ(MessageManager::Evaluate({0, 5, 0, false, 0}, 0).points, 0);
}

// The destroy and distance lines appear even with 0 points, while diamonds, powerups and top speed
// are left out when they scored nothing.
TEST(MessageEvaluation, TheLogNamesEveryRuleThatScored) {
    EXPECT_EQ(MessageManager::Evaluate({0, 1, 0, false, 2}, 20).text,
              "destroy 5.00 % => 0 points\ndistance 0 => 0 points\n2 powerups => 6 points\n6 points => message 1");
    // Distance is logged in steps of 40 units and cut off, so 1999 gives 49 and stays just short
    // of its first point. The total is 10 + 0 + 4 + 3 = 17.
    EXPECT_EQ(MessageManager::Evaluate({1999, 15, 2, true, 0}, 20).text,
              "destroy 75.00 % => 10 points\ndistance 49 => 0 points\ndiamonds 2 => 4 points\nmax speed => 3 points\n"
              "17 points => message 4");
}

// Runs the manager inside the real game scene. Tests raise the game's own events or call the
// manager directly, then read its stats, its messages and the log.
class MessageSceneTest : public GameSceneFlowTest {
protected:
    void SetUp() override {
        GameSceneFlowTest::SetUp();
        StepFrames(40); // the first level, of one element, has come in
        manager = GameManager::Instance();
        messages = MessageManager::Instance();
        ASSERT_NE(messages, nullptr);
        // The ball and the element are looked up only after the level has come in, since the
        // element belongs to it.
        ball = BasePlayer::PlayerInstances().at(0).Get();
        element = Engine::FindObjectOfType<Element>();
        ASSERT_NE(element, nullptr);
    }
    // Counts evaluations by the closing line that each one logs, so it also sees those that earned
    // no message.
    int Evaluations() const {
        int count = 0;
        for (const auto& line : log.Lines()) count += line.message.find(" points => message ") != std::string::npos;
        return count;
    }
    // The index starts at 0 while the log's message numbers start at 1, so message 2 is Shown(1).
    bool Shown(std::size_t index) const { return messages->Messages().at(index)->GetGameObject()->ActiveSelf(); }

    MessageManager* messages = nullptr;
    BasePlayer* ball = nullptr;
    Element* element = nullptr;
};

TEST_F(MessageSceneTest, TheSceneHoldsFourPraiseMessagesAndTheMultiplierMessageHidden) {
    ASSERT_EQ(messages->Messages().size(), 5u);
    EXPECT_EQ(messages->LevelElementCount(), 1);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_FALSE(Shown(i));
        EXPECT_FALSE(messages->Messages()[i]->Letters().empty()) << i;
    }
    // The multiplier message comes last and has no letters until a factor is known.
    EXPECT_TRUE(messages->Messages()[4]->Letters().empty());
}

// Of two balls only the flying one may count. Its speed is 10, from 6 and 8, which over a step of
// 0.02 s is 0.2. The expected 14.8 is that distance in canvas units, 74 to one.
TEST_F(MessageSceneTest, EveryFlyingBallCountsItsDistanceAndRestingOnesDoNot) {
    auto clone = Engine::Template::Load(Engine::Resources::AssetsDirectory() / "Templates/SplitPlayer.json");
    BasePlayer* flying = Engine::Instantiate(*clone, ball->GetTransform().Parent())->GetComponent<BasePlayer>();
    ASSERT_EQ(BasePlayer::PlayerInstances().size(), 2u);
    ball->SetIsGrounded(true);
    flying->SetIsGrounded(false);
    flying->Rigidbody()->SetBodyType(Engine::RigidbodyType2D::Dynamic);
    flying->Rigidbody()->SetVelocity({6, 8});
    // Clears whatever was gathered while the scene started.
    messages->ResetStats();
    Engine::Time::SetFixedDeltaTime(0.02f);
    // Called directly so that exactly one step is counted and no physics moves the balls in
    // between.
    messages->FixedUpdate();
    EXPECT_NEAR(messages->Stats().coveredDistance, 14.8f, 1e-4);
}

// The level has one element, so destroying it is 100 percent, worth 10 points and message 2. Both
// the win and the turn end ask for a message, and the reset after the first leaves the second with
// nothing destroyed to evaluate.
TEST_F(MessageSceneTest, AWinningFlightEvaluatedAtTheWinAndTheTurnEndShowsOnce) {
    Kestro::Skyrondel::PlayerManagement::Player::OnPlayerLaunched.Raise();
    Element::OnElementDestroyedByPlayer.Raise(*element, *ball);
    manager->Win();
    StepFrames(20); // the win's listeners, one per frame
    EXPECT_EQ(Evaluations(), 1);
    EXPECT_TRUE(Shown(1));
    messages->ShowMessage(); // the turn end after it
    EXPECT_EQ(Evaluations(), 1);
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Info, "destroy 100.00 % => 10 points"));
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Info, "10 points => message 2"));
    EXPECT_EQ(messages->Stats().destroyedElements, 0);
}

TEST_F(MessageSceneTest, OnlyAFlightThatDestroyedSomethingAndReachedAMessageIsPraisedAndReset) {
    using Kestro::Skyrondel::Powerups::PowerupManager;
    // Three powerups and a diamond would be worth 11 points, enough for message 2, but without a
    // destroyed element the flight is not evaluated and its stats stay.
    for (int i = 0; i < 3; ++i) PowerupManager::OnPowerupReceived.Raise();
    Kestro::Skyrondel::Elements::ElementBonusstarManager::OnDiamondElementDestroyed.Raise(*element);
    messages->ShowMessage();
    EXPECT_EQ(Evaluations(), 0); // nothing destroyed
    EXPECT_EQ(messages->Stats().receivedPowerups, 3);

    // A new level clears the stats and sets the element count to 20, so one destroyed element is
    // now only 5 percent.
    messages->GameManagerOnLevelDecided([] {
        Kestro::SkyRondelEditor::Serialization::LevelData level;
        level.Elements.resize(20);
        return level;
    }());
    EXPECT_EQ(messages->Stats().receivedPowerups, 0);
    Element::OnElementDestroyedByPlayer.Raise(*element, *ball);
    messages->ShowMessage(); // 5 % of 20: 0 points, no message, nothing reset
    EXPECT_EQ(Evaluations(), 1);
    EXPECT_EQ(messages->Stats().destroyedElements, 1);

    auto& mapping = *Kestro::Skyrondel::Utility::ConfigInstruction::ConfigHelpers::ConfigMapping::Instance();
    // The manager learns of top speed from this shared counter going up, so the test raises it by
    // one and sets no flag itself.
    mapping.SetReachedMaxSpeed(mapping.ReachedMaxSpeed() + 1); // the bounce rules at top speed
    PowerupManager::OnPowerupReceived.Raise();
    // The element from the earlier call still counts, which lets this flight be evaluated although
    // nothing new was destroyed.
    messages->ShowMessage(); // 3 + 3 points
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Info, "max speed => 3 points\n6 points => message 1"));
    EXPECT_TRUE(Shown(0));
    EXPECT_EQ(messages->Stats().destroyedElements, 0);
    EXPECT_FALSE(messages->Stats().reachedMaxSpeed);
}

// The factor becomes a text of that many sprite tags, and since a tag is one part, factor 3 gives
// three letters.
TEST_F(MessageSceneTest, TheMultiplierMessageShowsOneDiamondGlyphPerFactor) {
    messages->ShowMultiplier(3);
    MessageAnimator* multiplier = messages->Messages().back();
    EXPECT_TRUE(multiplier->GetGameObject()->ActiveSelf());
    ASSERT_EQ(multiplier->Letters().size(), 3u);
    for (const auto& letter : multiplier->Letters()) EXPECT_EQ(letter->GetText(), "<sprite=0>");
    // Letters start at size 0, so the first one needs frames to become visible.
    StepFrames(2);
    EXPECT_GT(multiplier->Letters()[0]->Foreground()->FontSize(), 0);
}

// The events outlive the manager, so it has to leave them when destroyed; otherwise they would
// call into an object that is gone. The pointer is not used after this, and the log alone shows
// that nothing was evaluated.
TEST_F(MessageSceneTest, ADestroyedManagerHearsNoMore) {
    Engine::Object::DestroyImmediate(messages->GetGameObject());
    Element::OnElementDestroyedByPlayer.Raise(*element, *ball);
    Kestro::Skyrondel::Powerups::PowerupManager::OnPowerupReceived.Raise();
    Kestro::Skyrondel::PlayerManagement::Player::OnPlayerLaunched.Raise();
    Kestro::Skyrondel::TurnManager::CheckForTurnEnd();
    manager->Win();
    // The win calls its listeners one per frame, so a leftover one would only show up after some
    // frames.
    StepFrames(20);
    EXPECT_EQ(Evaluations(), 0);
}

} // namespace
