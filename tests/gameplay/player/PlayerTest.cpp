/*
 * Runs the main ball through launch, contacts, game over, win, give-up, second chance and skin
 * change, and checks its body, collider, level and place. The ball is instantiated from a template
 * under the field's canvas, and the tests raise the game's static events directly. Contacts are
 * built by hand instead of waiting for the physics, while animations run by stepping frames, so
 * their end states are read after a Wait.
 */
#include "BallFixture.h"
#include "../elements/FieldFixture.h"
#include "engine/physics/Physics2D.h"
#include "config/levels/SkinData.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Image.h"
#include "gameplay/effects/PlayerEffectManager.h"
#include "gameplay/effects/Screenshake.h"
#include "gameplay/player/Player.h"
#include "screens/GameOverScreen.h"
#include "screens/Skin.h"
#include "screens/WinScreen.h"
#include "support/StepUntil.h"
#include "support/VectorNear.h"

#include <cmath>
#include <vector>

namespace {

using namespace FieldTesting;
using BallTesting::ConfigMapping;
using Kestro::Skyrondel::Effects::Screenshake;
using Kestro::Skyrondel::PlayerManagement::Bounce;
using Kestro::Skyrondel::PlayerManagement::Path;
using Kestro::Skyrondel::PlayerManagement::Player;
using Kestro::Skyrondel::UI::Popups::GameOverScreen;
using Kestro::Skyrondel::UI::Popups::WinScreen;

// The main ball as the game scene holds it: on the field's canvas, with the shot values of
// the numbered ball's tests (base speed 10, movement multiplier 1).
class PlayerTest : public FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        auto& config = *ConfigMapping::Instance();
        config.SetSkinScaleMultiplier(1);
        config.SetMovementMultiplier(1);
        config.SetStartNumber(3);
        ballTemplate = BallTesting::MainBallTemplate();
        ball = Engine::Instantiate(*ballTemplate, &area->Parent()->GetTransform())->GetComponent<Player>();
        TestSupport::StepFrames(1);
    }

    Engine::Rigidbody2D& Body() const { return *ball->Rigidbody(); }
    // The ball's handlers, then the element's, as the physics delivers one contact.
    void Contact(Element& element) {
        TouchBall(*element.GetComponent<Engine::Collider2D>());
        Hit(element, *ball);
    }
    // From the ball's side, collider is the other body and otherCollider its own. Every Behaviour
    // on the ball gets the call, so handlers in separate components see the same contact, as they
    // would from the physics.
    void TouchBall(Engine::Collider2D& other) {
        Engine::Collision2D toBall;
        toBall.collider = &other;
        toBall.otherCollider = ball->Collider();
        toBall.contactCount = 1;
        for (const auto& component : ball->GetGameObject()->Components())
            if (auto* behaviour = dynamic_cast<Engine::Behaviour*>(component.get())) behaviour->OnCollisionEnter2D(toBall);
    }
    Element& ElementOf(int number) {
        Element& element = Make(Record(0, 0, number));
        element.SetLevel(number);
        return element;
    }
    // Steps frames of `delta` until `seconds` have passed.
    static void Wait(float seconds, float delta = 1.0f / 64) { TestSupport::StepFrames(static_cast<int>(std::ceil(seconds / delta)), delta); }

    // Shared ownership keeps the template alive as long as the fixture; ball is a plain pointer
    // into the instance made from it.
    std::shared_ptr<Engine::Template> ballTemplate;
    Player* ball = nullptr;
};

TEST_F(PlayerTest, TheLaunchLeavesExactlyAlongTheAimUnlessThePathStartsElsewhere) {
    const Engine::Vector3 at = ball->GetTransform().Position();
    struct Case {
        Engine::Vector3 firstCentroid;
        Engine::Vector2 velocity;
    };
    // sqrt(0.1) is about 0.316 world units.
    for (const Case& c : {Case{at, {6, 8}}, Case{at + Engine::Vector3(0.4f, 0, 0), {0, 10}}}) {
        SCOPED_TRACE(c.firstCentroid.x - at.x);
        ball->SetIsGrounded(true);
        // The aim (0.6, 0.8) times the speed 10 gives (6, 8). The second case starts the path 0.4
        // away from the ball, beyond the limit of 0.316, and the ball goes straight up at the same
        // speed.
        ball->FollowPath(Path({Bounce{{}, c.firstCentroid, {0.6f, 0.8f}}}));
        TestSupport::ExpectNear(Body().Velocity(), c.velocity, 1e-4f);
        EXPECT_FALSE(ball->IsGrounded());
        // Without a path held, the next contact counts as a bounce.
        TouchBall(*ball->Collider());
        EXPECT_EQ(ball->BounceCorrection()->BounceCount(), 1);
        // Both cases expect a count of 1, so the bounce of the first must not carry over.
        ball->BounceCorrection()->Reset();
    }
}

TEST_F(PlayerTest, AStrongerElementEndsTheGameOfARestingBallAndAnEqualOneIsDestroyed) {
    int gameOvers = 0;
    GameManager::OnGameOver.Add([&] { ++gameOvers; });
    ball->SetLevel(4);
    ball->SetIsGrounded(true);

    Contact(ElementOf(5));
    EXPECT_EQ(gameOvers, 1);

    // The game over raised above also switches the ball's collider off. Contact calls the handlers
    // directly, so the second meeting still takes place.
    Element& equal = ElementOf(4);
    Contact(equal);
    EXPECT_EQ(gameOvers, 1);
    EXPECT_TRUE(equal.IsDestroyedInPlay());
}

TEST_F(PlayerTest, APassThroughShakesTheFieldAndKeepsThePair) {
    ConfigMapping::Instance()->SetAlwaysCrushThrough(true);
    std::vector<Screenshake::Request> shakes;
    Screenshake::OnRequested.Add([&](const Screenshake::Request& request) { shakes.push_back(request); });
    ball->SetLevel(3);
    ball->SetIsGrounded(false);
    Element& element = ElementOf(3);

    Contact(element);
    ASSERT_EQ(shakes.size(), 1u);
    EXPECT_EQ(shakes[0].spread, 20);
    EXPECT_EQ(shakes[0].severity, 1);
    EXPECT_FLOAT_EQ(shakes[0].time, 0.3f);
    EXPECT_EQ(ConfigMapping::Instance()->DestroyedElementsNoBounce(), 1);
    // Left ignored, the pair would pass through each other in later contacts as well.
    EXPECT_FALSE(Engine::Physics2D::GetIgnoreCollision(*ball->Collider(), *element.GetComponent<Engine::Collider2D>()));
}

TEST_F(PlayerTest, TheGameOverStopsTheBallAndSwitchesItsColliderOff) {
    Body().SetVelocity({3, 4});
    GameManager::OnGameOver.Raise();
    TestSupport::ExpectNear(Body().Velocity(), {0, 0});
    EXPECT_FALSE(ball->Collider()->Enabled());
}

TEST_F(PlayerTest, TheFlyOutLeavesTheBallStillWhereItEnds) {
    auto* screen = Engine::GameObject::Create("WinScreen")->AddComponent<WinScreen>();
    screen->GetTransform().SetPosition({0, 2, 0});
    const Engine::Vector3 start = ball->GetTransform().Position();
    ball->StartWinAnimation();
    // Both changes hold at once, before a frame is stepped: from here the animation moves the
    // ball, not the physics.
    EXPECT_EQ(Body().BodyType(), Engine::RigidbodyType2D::Static);
    EXPECT_FALSE(ball->Collider()->Enabled());
    // 2 s are 128 frames, long enough for the whole flight; the further second below shows that
    // nothing moves the ball afterwards.
    Wait(2);
    const Engine::Vector3 end = ball->GetTransform().Position();
    EXPECT_GT(end.y, start.y + 1) << "the ball flies towards the screen";
    Wait(1);
    TestSupport::ExpectNear(ball->GetTransform().Position(), end);
    TestSupport::ExpectNear(screen->GetTransform().LocalScale(), {1, 1, 1});
}

TEST_F(PlayerTest, TheWinReturnCountsDownToTheStartNumberAndRestsTheBall) {
    ball->StartWinAnimation();
    Wait(2);
    ball->SetLevel(12);
    // Set to true so that the check below shows the closing screen taking movement away.
    Player::SetCanMove(true);
    WinScreen::OnClose.Raise();
    EXPECT_FALSE(Player::CanMove());

    // One countdown interval is 0.5 / 12, about 0.0417 s, which is 20 of these frames. Frames of
    // 1/64 s would fit fewer than three times into it and blur the timing.
    const float delta = 1.0f / 480;
    // The raise has already taken 12 to 11, entered here as time 0; the loop then sees the eight
    // steps from 11 to 3. They take about 0.33 s, well within the 0.6 s of the loop.
    std::vector<float> steps{0};
    float now = 0;
    while (now < 0.6f) {
        const auto before = ball->Level();
        TestSupport::StepFrames(1, delta);
        now += delta;
        if (ball->Level() != before) steps.push_back(now);
    }
    EXPECT_EQ(ball->Level(), 3);
    ASSERT_EQ(steps.size(), 9u); // the first step comes with the start of the return
    for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_NEAR(steps[i] - steps[i - 1], 0.5f / 12, 2 * delta);

    Wait(1);
    EXPECT_EQ(Body().BodyType(), Engine::RigidbodyType2D::Dynamic);
    EXPECT_TRUE(ball->Collider()->Enabled());
    EXPECT_TRUE(ball->IsGrounded());
    TestSupport::ExpectNear(ball->GetTransform().LocalPosition(), ball->GetFloorPos());
}

TEST_F(PlayerTest, AGiveUpBringsTheBallBackAndASecondChancePopsItIn) {
    ball->SetLevel(9);
    ball->SetIsGrounded(false);
    // Far from the rest point, in flight and at another level, so the checks after the wait show
    // real changes.
    ball->GetTransform().SetLocalPosition({100, 0, -10});
    GameOverScreen::OnGiveUp.Raise();
    Wait(1.5f);
    EXPECT_EQ(ball->Level(), 3);
    EXPECT_TRUE(ball->IsGrounded());
    // The pop-in leaves it half a unit above its rest point, to settle on the floor.
    TestSupport::ExpectNear(ball->GetTransform().LocalPosition(), ball->GetFloorPos() + Engine::Vector3(0, 0.5f, 0), 1e-3f);

    GameOverScreen::OnSecondChance.Raise();
    EXPECT_FALSE(ball->IsGrounded());
    Wait(0.6f);
    EXPECT_TRUE(ball->IsGrounded());
}

// The ball's own handler and the base's new flight effect both answer a skin change.
TEST_F(PlayerTest, ASkinChangeOnALiveBallRestsItAtTheStartNumberWithTheSkinsLookAndEffect) {
    // A Ref can still be asked once its object is destroyed. It is empty on the first pass, so the
    // check that the former effect is gone has something to test from the second skin on.
    Engine::Ref<Engine::GameObject> previousEffect;
    for (const char* name : {"ember", "frost"}) {
        SCOPED_TRACE(name);
        ball->SetLevel(9);
        ball->GetTransform().SetLocalScale({2, 2, 2});
        ball->GetTransform().SetLocalPosition({40, 100, 0});
        Kestro::SkyRondelEditor::Serialization::SkinData data;
        data.name = name;
        const auto skin = Kestro::Skyrondel::UI::Skins::Skin::Create(data);
        // The sprite and the effect may still be loading after Create. The checks below compare
        // against these assets, so the skin is not made active until both are there.
        ASSERT_TRUE(TestSupport::StepUntil([&] { return skin->Sprite().Asset() && skin->EffectTemplate().Asset(); }));
        Kestro::Skyrondel::UI::Skins::Skin::OnActiveChanged.Raise(skin);
        TestSupport::StepFrames(1);

        EXPECT_EQ(ball->Level(), 3);
        EXPECT_EQ(ball->Image()->Sprite(), skin->Sprite().Asset());
        // SetUp put the skin scale multiplier at 1, so the 2 set above must not survive.
        EXPECT_EQ(ball->GetTransform().LocalScale().x, 1);
        TestSupport::ExpectNear(ball->GetTransform().LocalPosition(), ball->GetFloorPos());
        auto* effects = ball->EffectManager();
        ASSERT_NE(effects, nullptr);
        EXPECT_EQ(effects->GetTransform().Parent(), &ball->Image()->GetTransform());
        EXPECT_EQ(ball->Trail(), effects->Trails().front().Get());
        for (const auto& system : effects->Systems()) EXPECT_FALSE(system->IsEmitting()) << "stopped until the launch";
        EXPECT_FALSE(previousEffect.Exists()) << "the former effect is gone";
        previousEffect = effects->GetGameObject();
    }
}

} // namespace
