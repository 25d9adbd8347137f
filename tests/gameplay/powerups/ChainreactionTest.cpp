/*
 * Starts chain reactions from one hit element and checks which others are destroyed, in which
 * wave, and that the pause and the movement lock are given back. A hit pauses the balls and locks
 * the elements; waves then follow after shortening waits, judged against the ball's growing level.
 * HitAndWatch records the frame of each destruction, counted by Step, and RunReaction steps to the
 * end. ChargedBall fills chain, so it has to come before those calls.
 */
#include "gameplay/powerups/Chainreaction.h"

#include "engine/base/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Find.h"
#include "gameplay/effects/LightningEffect.h"
#include "gameplay/elements/FieldFixture.h"
#include "gameplay/player/PlayerPauseManager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace {

using FieldTesting::BasePlayer;
using FieldTesting::Element;
using FieldTesting::Mapping;
using FieldTesting::Record;
using Kestro::Skyrondel::PlayerManagement::PlayerPauseManager;
using Kestro::Skyrondel::Powerups::Chainreaction;
using Kestro::Skyrondel::Utility::LightningEffect;

// A power of two, so the step is exact in binary and sums of it do not drift.
constexpr float frame = 1.0f / 64;

class ChainreactionTest : public FieldTesting::FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        Mapping::Instance()->SetPowerupDurationMultiplier(1);
        Mapping::Instance()->SetDamageElementOnCollision(1);
    }

    // A flying ball that holds a chain reaction.
    BasePlayer& ChargedBall(int number) {
        auto* object = Engine::GameObject::Create("Ball", Engine::GameObject::TransformKind::Rect);
        object->GetRectTransform()->SetSizeDelta({40, 40});
        object->GetTransform().SetPosition({0, -2, 0});
        // Without gravity the velocity stays as set, so it can be compared exactly with flight
        // after the pause.
        object->AddComponent<Engine::Rigidbody2D>()->SetGravityScale(0);
        object->AddComponent<Engine::CircleCollider2D>();
        BasePlayer& ball = *object->AddComponent<BasePlayer>();
        ball.SetLevel(number);
        ball.Rigidbody()->SetVelocity(flight);
        chain = std::make_shared<Chainreaction>();
        chain->ForceGain(ball);
        ball.PowerupManager().Add(chain);
        return ball;
    }

    // Popped in, at its full size.
    Element& Place(float x, float y, int number) {
        Element& element = Make(Record(x, y, number));
        element.GetTransform().SetLocalScale({1, 1, 1});
        return element;
    }

    // Steps until the reaction is over; the frame of each destruction since the hit.
    void RunReaction(int maxFrames = 200) {
        // 200 frames are 3.125 s; the limit keeps a reaction that does not stop from hanging the
        // test.
        for (int i = 0; i < maxFrames && chain->IsRunningReaction(); ++i) Step();
    }
    void Step() {
        TestSupport::StepFrames(1, frame);
        ++frames;
    }
    void HitAndWatch(Element& element, BasePlayer& ball) {
        // Goes past Step on purpose: frames is still 0 at the hit, and the recorded numbers count
        // from there.
        TestSupport::StepFrames(1, frame); // the field's new sizes reach the physics
        Element::OnElementDestroyedByPlayer.Add([this](Element& destroyed, BasePlayer&) {
            // The map keeps one frame per element, so without this check a second destruction
            // would overwrite the first unseen.
            EXPECT_FALSE(destroyedAt.contains(&destroyed)) << "destroyed twice";
            destroyedAt[&destroyed] = frames;
        });
        Hit(element, ball);
    }

    static std::vector<LightningEffect*> Bolts() { return Engine::FindObjectsOfType<LightningEffect>(); }

    const Engine::Vector2 flight{0.5f, -0.25f}; // away from the elements
    // Shared with the ball's powerup list, so a test can still question the reaction after the
    // ball is destroyed.
    std::shared_ptr<Chainreaction> chain;
    int frames = 0;
    std::map<const Element*, int> destroyedAt;
};

TEST_F(ChainreactionTest, ALoneElementIsDestroyedAndAfterTheFirstDelayEverythingResumes) {
    Element& hit = Place(0, 0, 3);
    Element& far = Place(200, 0, 1);
    BasePlayer& ball = ChargedBall(3);
    Hit(hit, ball);
    EXPECT_TRUE(hit.IsDestroyedInPlay());
    EXPECT_TRUE(chain->IsRunningReaction());
    EXPECT_TRUE(PlayerPauseManager::IsPaused());
    EXPECT_EQ(ball.Rigidbody()->Velocity(), Engine::Vector2::Zero());
    EXPECT_FALSE(Element::CanMove());

    // 15 frames are 0.234 s and 17 are 0.266 s, one on either side of the wait.
    TestSupport::StepFrames(15, frame);
    EXPECT_TRUE(chain->IsRunningReaction()) << "the first wait is 0.25 s";
    TestSupport::StepFrames(2, frame);
    EXPECT_FALSE(chain->IsRunningReaction());
    EXPECT_FALSE(PlayerPauseManager::IsPaused());
    EXPECT_EQ(ball.Rigidbody()->Velocity(), flight);
    EXPECT_TRUE(Element::CanMove());
    EXPECT_FALSE(far.IsDestroyedInPlay());
    EXPECT_EQ(ball.Level(), 4);
}

TEST_F(ChainreactionTest, WavesSpeedUpAndReachWhatTheGrowingNumberCanDestroyUntilAStrongerElementStopsThem) {
    // In a row 50 apart, within one reach of each other.
    Element& a = Place(0, 0, 3);
    Element& b = Place(50, 0, 2);
    Element& c = Place(100, 0, 5); // only after two destructions has the ball 5
    Element& d = Place(150, 0, 1);
    Element& stopper = Place(200, 0, 30);
    Element& beyond = Place(250, 0, 1);
    BasePlayer& ball = ChargedBall(3);
    HitAndWatch(a, ball);
    RunReaction();

    ASSERT_EQ(destroyedAt.size(), 4u);
    EXPECT_EQ(destroyedAt.at(&a), 0);
    // Waits of 0.25, 0.2 and 0.16 s between the waves, in 1/64 s frames.
    EXPECT_NEAR(destroyedAt.at(&b) - destroyedAt.at(&a), 16, 1);
    // Each wait is 0.8 of the one before: 0.2 s is 12.8 frames and 0.16 s is 10.24, rounded up to
    // 13 and 11.
    EXPECT_NEAR(destroyedAt.at(&c) - destroyedAt.at(&b), 13, 1);
    EXPECT_NEAR(destroyedAt.at(&d) - destroyedAt.at(&c), 11, 1);
    EXPECT_FALSE(stopper.IsDestroyedInPlay());
    // Its number 1 is weak enough, but it lies 100 from d, and the stopper, still standing, passes
    // nothing on.
    EXPECT_FALSE(beyond.IsDestroyedInPlay());
    EXPECT_EQ(ball.Level(), 7);
    EXPECT_TRUE(Element::CanMove());
}

TEST_F(ChainreactionTest, AnElementInReachOfTwoSourcesIsDestroyedOnceWithABoltFromEach) {
    Element& a = Place(0, 0, 1);
    Place(-45, -60, 1);
    Place(45, -60, 1);
    // From a to either of the two is 75, from them to shared about 67, and from a to shared 110.
    Element& shared = Place(0, -110, 1); // out of a's reach, in reach of both others
    BasePlayer& ball = ChargedBall(5);
    HitAndWatch(a, ball);
    // The waves after the hit fall near frames 16 and 29 and the next is due near 40, so frame 35
    // lies between them with the reaction still running.
    for (int i = 0; i < 35; ++i) Step(); // the third wave has spread
    const Engine::Vector3 target = shared.GetTransform().Position();
    int boltsToShared = 0;
    // A bolt of the chain has 4 points where a spark around the holder has 3, so the count keeps
    // the sparks out.
    for (LightningEffect* bolt : Bolts())
        if (bolt->Line()->PositionCount() == 4 && (bolt->Points().back() - target).Magnitude() < 1e-4f) ++boltsToShared;
    EXPECT_EQ(boltsToShared, 2);
    RunReaction();
    EXPECT_EQ(destroyedAt.size(), 4u);
    EXPECT_TRUE(shared.IsDestroyedInPlay());
    EXPECT_EQ(ball.Level(), 9);
}

TEST_F(ChainreactionTest, AHitDuringAReactionOrOnAnElementThatIsGoneDoesNothing) {
    Element& first = Place(0, 0, 1);
    Element& second = Place(300, 0, 1);
    BasePlayer& ball = ChargedBall(5);
    Hit(first, ball);
    // The second element is 300 away, out of reach of the first, so its destruction could come
    // from this hit alone.
    Hit(second, ball);
    EXPECT_FALSE(second.IsDestroyedInPlay());
    RunReaction();

    Engine::Object::DestroyImmediate(second.GetGameObject());
    chain->StartReaction(second, ball);
    EXPECT_FALSE(chain->IsRunningReaction());
    EXPECT_TRUE(Element::CanMove());
}

TEST_F(ChainreactionTest, ABallRemovedMidReactionGivesThePauseAndTheLockBack) {
    Element& first = Place(0, 0, 1);
    Element& next = Place(50, 0, 1);
    BasePlayer& ball = ChargedBall(5);
    HitAndWatch(first, ball);
    Engine::Object::DestroyImmediate(ball.GetGameObject());
    EXPECT_FALSE(chain->IsRunningReaction());
    EXPECT_FALSE(PlayerPauseManager::IsPaused());
    EXPECT_TRUE(Element::CanMove());
    // 30 frames outlast the first wait of 16, so a wave still pending would have destroyed next,
    // which is 50 away and weak enough.
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_FALSE(next.IsDestroyedInPlay());
}

TEST_F(ChainreactionTest, SparksFlickerAroundTheHolderUntilThePowerupEnds) {
    // A fixed seed makes the random flicker repeat from run to run, so finding sparks after 120
    // frames does not depend on chance.
    Engine::Random::Seed(7);
    BasePlayer& ball = ChargedBall(5);
    TestSupport::StepFrames(120, frame);
    const auto sparks = Bolts();
    ASSERT_FALSE(sparks.empty());
    for (LightningEffect* spark : sparks) {
        EXPECT_FLOAT_EQ(spark->LineWidth(), 0.03f);
        EXPECT_EQ(spark->Line()->PositionCount(), 3);
    }

    // Out of turns: the sparks stop, and a destroying hit is a plain one.
    chain->Remove();
    ball.PowerupManager().LosePowerup(*chain); // the base removal takes it from the main ball only
    // Nearly a second, time enough for sparks already made to disappear.
    TestSupport::StepFrames(60, frame);
    EXPECT_TRUE(Bolts().empty());
    Element& element = Place(0, 0, 1);
    // 40 away is within reach of a running chain, so its survival shows that none started.
    Element& neighbour = Place(40, 0, 1);
    HitAndWatch(element, ball);
    EXPECT_TRUE(element.IsDestroyedInPlay());
    EXPECT_FALSE(chain->IsRunningReaction());
    EXPECT_FALSE(PlayerPauseManager::IsPaused());
    EXPECT_FALSE(neighbour.IsDestroyedInPlay());
}

} // namespace
