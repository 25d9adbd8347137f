// Clones that follow the launched main ball: made at the launch point, released one by one
// with the ball's launch velocity and powerups, merged back once every ball rests, and
// removed by a give-up, a game over and, after their fly-out, a win.
#include "BallFixture.h"
#include "../elements/FieldFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "gameplay/Floor.h"
#include "gameplay/player/Path.h"
#include "gameplay/player/Player.h"
#include "gameplay/player/PlayerBounceCorrection.h"
#include "gameplay/player/PlayerCloneManager.h"
#include "gameplay/player/PlayerPauseManager.h"
#include "gameplay/player/SplitPlayer.h"
#include "gameplay/powerups/Chainreaction.h"
#include "gameplay/powerups/Multiplier.h"
#include "gameplay/powerups/NoBounce.h"
#include "gameplay/powerups/Splitter.h"
#include "screens/BackToMainDialog.h"
#include "screens/GameOverScreen.h"
#include "screens/WinScreen.h"
#include "support/VectorNear.h"

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace FieldTesting;
using Kestro::Skyrondel::PlayerManagement::Player;
using Kestro::Skyrondel::PlayerManagement::PlayerCloneManager;
using Kestro::Skyrondel::PlayerManagement::PlayerPauseManager;
using Kestro::Skyrondel::PlayerManagement::SplitPlayer;
using Kestro::Skyrondel::Powerups::Chainreaction;
using Kestro::Skyrondel::Powerups::Multiplier;
using Kestro::Skyrondel::Powerups::NoBounce;
using Kestro::Skyrondel::Powerups::Splitter;
using Kestro::Skyrondel::UI::Popups::BackToMainDialog;
using Kestro::Skyrondel::UI::Popups::GameOverScreen;
using Kestro::Skyrondel::UI::Popups::WinScreen;

// A power-of-two fraction is exact in a float, so frame times add up without rounding drift.
constexpr float Frame = 1.0f / 64;
// Rounds up to whole frames, so at least the asked time passes: 0.35 s is 22.4 frames and becomes
// 23, or about 0.36 s, while 0.25 s is exactly 16.
void Wait(float seconds) { TestSupport::StepFrames(static_cast<int>(std::ceil(seconds / Frame)), Frame); }
Engine::Vector3 Flat(Engine::Vector2 v) { return {v.x, v.y, 0}; }

// The main ball on the field with two clones configured, 0.3 s apart.
class CloneBallTest : public FieldTest {
protected:
    // Both multipliers stay at 1 so the tests can compare speeds and sizes with plain numbers. The
    // manager gets its template and delay before the first frame is stepped, and a test that wants
    // another number of clones changes the configuration before it launches.
    void SetUp() override {
        FieldTest::SetUp();
        auto& config = *Mapping::Instance();
        config.SetSkinScaleMultiplier(1);
        config.SetMovementMultiplier(1);
        config.SetStartNumber(3);
        config.SetNumberOfClones(2);
        ballTemplate = BallTesting::MainBallTemplate();
        cloneTemplate = BallTesting::FieldBallTemplate("PlayerManagement.SplitPlayer");
        ball = Engine::Instantiate(*ballTemplate, &area->Parent()->GetTransform())->GetComponent<Player>();
        auto* manager = ball->GetGameObject()->AddComponent<PlayerCloneManager>();
        manager->splitPlayerTemplate = cloneTemplate.get();
        manager->cloneDelay = 0.3f;
        TestSupport::StepFrames(1);
    }

    // As the aim's release does it: in flight, with the launch velocity, then the event.
    void Launch() {
        ball->SetIsGrounded(false);
        ball->Rigidbody()->SetVelocity(launchVelocity);
        // The clones are made while the event runs: tests read Clones() right after this call
        // without stepping a frame.
        Player::OnPlayerLaunched.Raise();
    }
    // Picks the clones out of the list of all balls and keeps that list's order, which the tests
    // rely on: index 0 is the clone released first. The result holds Refs, so a test can still ask
    // Exists() after a clone was destroyed.
    static std::vector<Engine::Ref<SplitPlayer>> Clones() {
        std::vector<Engine::Ref<SplitPlayer>> clones;
        for (const auto& instance : Kestro::Skyrondel::PlayerManagement::BasePlayer::PlayerInstances())
            if (auto* clone = dynamic_cast<SplitPlayer*>(instance.Get())) clones.emplace_back(clone);
        return clones;
    }
    // Both conditions are needed, since a waiting clone has no velocity yet. The check suits a
    // clone in flight; one that has come to rest reads as not released.
    static bool Released(const SplitPlayer& clone) { return clone.IsExpired() && clone.Rigidbody()->Velocity() != Engine::Vector2(); }

    // Must not be zero, or Released() could never become true.
    const Engine::Vector2 launchVelocity{0.5f, 2};
    // The fixture keeps the templates alive, because the manager is handed only the raw pointer
    // from get().
    std::shared_ptr<Engine::Template> ballTemplate, cloneTemplate;
    Player* ball = nullptr;
};

// With a delay of 0.3 s the releases fall due at 0.3 s and 0.6 s. The waits below end at about
// 0.25 s, 0.36 s and 0.67 s, so they see none, one and then both clones released.
TEST_F(CloneBallTest, TheClonesWaitAtTheLaunchPointAndFollowOneByOneWithTheBallsPowerups) {
    auto passing = std::make_shared<NoBounce>();
    ball->PowerupManager().Add(passing);
    ball->PowerupManager().Add(std::make_shared<Splitter>());
    ball->SetLevel(7);
    const Engine::Vector3 launchPoint = ball->GetTransform().Position();
    int landings = 0;
    BasePlayer::OnAllPlayersLanded.Add([&] { ++landings; });
    Launch();

    auto clones = Clones();
    ASSERT_EQ(clones.size(), 2u);
    for (const auto& clone : clones) {
        // A clone takes x and y from the main ball, while its depth is 0.
        TestSupport::ExpectNear(clone->GetTransform().Position(), {launchPoint.x, launchPoint.y, 0});
        EXPECT_EQ(clone->Level(), 7);
        EXPECT_FALSE(clone->IsGrounded());
        EXPECT_FALSE(Released(*clone));
        // Powerups are handed over at the release, not when the clone is made.
        EXPECT_EQ(clone->PowerupManager().Count(), 0u);
    }
    // A waiting clone counts as not grounded, so the main ball's landing alone must not report
    // that all balls have landed.
    ball->OnFloorCollision(); // the main ball lands before any clone is out
    EXPECT_EQ(landings, 0);

    Wait(0.25f);
    EXPECT_FALSE(Released(*clones[0]));
    Wait(0.1f);
    ASSERT_TRUE(Released(*clones[0]));
    TestSupport::ExpectNear(Flat(clones[0]->Rigidbody()->Velocity()), Flat(launchVelocity));
    ASSERT_EQ(clones[0]->PowerupManager().Count(), 1u); // splitters stay with the main ball
    // Compares the pointers: the clone holds the same powerup object as the main ball, not a copy
    // of it.
    EXPECT_EQ(clones[0]->PowerupManager()[0], passing);
    EXPECT_FALSE(Released(*clones[1]));
    Wait(0.3f);
    ASSERT_TRUE(Released(*clones[1]));
    TestSupport::ExpectNear(Flat(clones[1]->Rigidbody()->Velocity()), Flat(launchVelocity));
}

// Each ball scores for itself, and a merge adds only what the clone gained after it was made. The
// main ball goes from 7 to 9 with its own two hits, the first clone from 7 to 10 with three. The
// merge adds those 3 points and gives 12; adding the clone's whole level would give 19.
TEST_F(CloneBallTest, OnceEveryBallRestsTheClonesMergeAndTheMainBallGainsTheirPoints) {
    ball->SetLevel(7);
    Launch();
    auto clones = Clones();
    // Lasts past the second release at 0.6 s, so both clones are in flight.
    Wait(0.65f);
    Element& element = Make(Record(0, 0, 1));
    for (int i = 0; i < 2; ++i) Element::OnElementDestroyedByPlayer.Raise(element, *ball);
    for (int i = 0; i < 3; ++i) Element::OnElementDestroyedByPlayer.Raise(element, *clones[0]);
    EXPECT_EQ(clones[0]->Level(), 10);
    int landings = 0;
    BasePlayer::OnAllPlayersLanded.Add([&] { ++landings; });

    ball->OnFloorCollision();
    clones[0]->OnFloorCollision();
    Wait(0.25f); // it merges as soon as it and the main ball rest
    EXPECT_FALSE(clones[0].Exists());
    EXPECT_EQ(ball->Level(), 12);
    // The second clone is still in the air, so one merge does not end the shot.
    EXPECT_EQ(landings, 0);
    clones[1]->OnFloorCollision();
    // The last ball to touch down raises the event within the call, before another frame runs.
    EXPECT_EQ(landings, 1);
    Wait(0.25f);
    EXPECT_FALSE(SplitPlayer::AnyExist());
    // The second clone scored nothing, so its merge leaves the level alone.
    EXPECT_EQ(ball->Level(), 12);
}

// A floor bounce keeps the tracked speed, which a clone takes from its release.
TEST_F(CloneBallTest, AReleasedCloneBouncesOffTheFloorAsFastAsTheMainBall) {
    auto& config = *Mapping::Instance();
    config.SetNumberOfClones(1);
    config.SetCollisionsWithGround(1);
    auto* floor = Engine::GameObject::Create("Floor");
    auto* floorBox = floor->AddComponent<Engine::BoxCollider2D>();
    floor->AddComponent<Kestro::Skyrondel::Floor>();
    // Matches the length of the velocities used below: 3.5 squared plus 6.06218 squared is 49, so
    // the speed is 7.
    ball->BounceCorrection()->baseVelocity = 7;
    ball->SetIsGrounded(false);
    // The path starts exactly where the ball is; one that starts too far away would be dropped and
    // the ball would go straight up.
    const Engine::Vector3 at = ball->GetTransform().Position();
    ball->BounceCorrection()->Follow(Kestro::Skyrondel::PlayerManagement::Path({{{}, at, Engine::Vector2(3.5f, 6.06218f).Normalized()}}));
    Player::OnPlayerLaunched.Raise();
    Wait(0.35f);
    const auto clones = Clones();
    ASSERT_EQ(clones.size(), 1u);
    ASSERT_TRUE(Released(*clones[0]));
    for (BasePlayer* shot : {static_cast<BasePlayer*>(ball), static_cast<BasePlayer*>(clones[0].Get())}) {
        // The bounce works out the upward part from the tracked speed: the root of 49 - 12.25 is
        // 6.06218. A clone with a tracked speed of 0 would leave the floor with only the least
        // upward speed.
        shot->Rigidbody()->SetVelocity({3.5f, -6.06218f});
        BallTesting::BallTest::Touch(*shot, *floorBox);
        TestSupport::ExpectNear(Flat(shot->Rigidbody()->Velocity()), {3.5f, 6.06218f, 0}, 1e-3f);
    }
}

// Only what the clone picked up itself comes back with it.
TEST_F(CloneBallTest, APowerupTheMainBallReplacedInFlightDoesNotReturnAtTheMerge) {
    auto& config = *Mapping::Instance();
    config.SetNumberOfClones(1);
    config.SetPowerupDurationMultiplier(1);
    Player::SetCanMove(true);
    auto held = std::make_shared<Chainreaction>();
    // Held before the launch, so the clone receives this same object at its release.
    ball->PowerupManager().ReceivePowerup(held);
    Launch();
    Wait(0.35f);
    const auto clones = Clones();
    ASSERT_TRUE(Released(*clones[0]));
    ASSERT_TRUE(clones[0]->PowerupManager().HasPowerup(*held));
    auto taken = std::make_shared<Chainreaction>();
    taken->duration = 2;
    // A second powerup of the same type pushes the first one out of the main ball, while the clone
    // keeps the old one.
    ball->PowerupManager().ReceivePowerup(taken);
    ASSERT_FALSE(ball->PowerupManager().HasPowerup(*held));

    ball->OnFloorCollision();
    // As the last ball to land, the clone triggers the landing event, which uses up the first of
    // the two landings that a duration of 2 allows.
    clones[0]->OnFloorCollision();
    Wait(0.3f);
    EXPECT_FALSE(SplitPlayer::AnyExist());
    EXPECT_TRUE(ball->PowerupManager().HasPowerup(*taken));
    EXPECT_FALSE(ball->PowerupManager().HasPowerup(*held));
    // Stands for the end of a second shot and uses up the last landing.
    BasePlayer::OnAllPlayersLanded.Raise();
    EXPECT_EQ(ball->PowerupManager().Count(), 0u) << "the one taken in flight ends in its time";
}

// The clone's gain never reached the main ball, so the main ball has none to give back.
TEST_F(CloneBallTest, AMultiplierACloneBroughtBackTakesNothingOffTheMainBall) {
    auto& config = *Mapping::Instance();
    config.SetNumberOfClones(1);
    Player::SetCanMove(true);
    ball->SetLevel(7);
    Launch();
    Wait(0.35f);
    const auto clones = Clones();
    ASSERT_TRUE(Released(*clones[0]));
    auto doubling = std::make_shared<Multiplier>();
    doubling->multiplier = 2;
    doubling->duration = 2;
    clones[0]->PowerupManager().ReceivePowerup(doubling);
    // The multiplier acts as soon as it is received: 7 x 2 = 14.
    EXPECT_EQ(clones[0]->Level(), 14);

    ball->OnFloorCollision();
    clones[0]->OnFloorCollision();
    Wait(0.3f);
    ASSERT_TRUE(ball->PowerupManager().HasPowerup(*doubling));
    // The powerup comes over in the merge, but the 7 points it gave the clone do not count as
    // points scored.
    EXPECT_EQ(ball->Level(), 7);
    BasePlayer::OnAllPlayersLanded.Raise();
    EXPECT_FALSE(ball->PowerupManager().HasPowerup(*doubling));
    // When the multiplier runs out, the main ball's level stays as it was.
    EXPECT_EQ(ball->Level(), 7);
}

// The delay goes on during a pause, but the release waits for its end. The second delay counts
// from the actual first release, not from the launch; otherwise both clones would come out
// together after a pause of 0.6 s.
TEST_F(CloneBallTest, FrozenBallsHoldBackTheReleasesUntilThePauseEnds) {
    Launch();
    PlayerPauseManager::PauseAll();
    Wait(0.6f);
    auto clones = Clones();
    EXPECT_FALSE(Released(*clones[0]));
    PlayerPauseManager::UnpauseAll();
    // One frame is enough, as the first clone is already overdue.
    Wait(Frame);
    EXPECT_TRUE(Released(*clones[0])) << "the delay passed during the pause";
    Wait(0.25f);
    EXPECT_FALSE(Released(*clones[1]));
    Wait(0.1f);
    EXPECT_TRUE(Released(*clones[1]));
}

TEST_F(CloneBallTest, NoCloneIsMadeUnlessSomeAreConfigured) {
    // Zero and a negative count must behave alike: after the launch and a wait longer than the
    // delay, the main ball is still the only ball.
    for (int count : {0, -1}) {
        Mapping::Instance()->SetNumberOfClones(count);
        Launch();
        Wait(0.5f);
        EXPECT_EQ(BasePlayer::PlayerInstances().size(), 1u) << count;
    }
}

// Both events must clear the released clone as well as the waiting one. The second round launches
// the same ball again, so the manager also has to work after it was interrupted.
TEST_F(CloneBallTest, AGiveUpOrAReturnToTheMenuRemovesEveryClone) {
    const std::function<void()> leaves[] = {[] { GameOverScreen::OnGiveUp.Raise(); },
                                            [] { BackToMainDialog::OnReturnToMain.Raise(); }};
    for (const auto& leave : leaves) {
        Launch();
        Wait(0.35f); // one released, one waiting
        leave();
        Wait(Frame);
        EXPECT_FALSE(SplitPlayer::AnyExist());
        // Runs past 0.6 s after the launch, when the second clone would have been released.
        Wait(0.5f);
        EXPECT_FALSE(SplitPlayer::AnyExist()) << "no release after the clones are gone";
    }
}

// Clones left at the launch point would keep the aim closed after a second chance.
TEST_F(CloneBallTest, AGameOverStopsTheReleasesAndRemovesTheWaitingClones) {
    Launch();
    Wait(0.35f);
    // Kept from before the event, to prove below that the survivor is this clone and not a new
    // one.
    Engine::Ref<SplitPlayer> flying = Clones()[0];
    GameManager::OnGameOver.Raise();
    // Passes the second release time. The waiting clone is gone by then, and the flying one may
    // finish its flight.
    Wait(0.5f);
    ASSERT_EQ(Clones().size(), 1u);
    EXPECT_EQ(Clones()[0], flying);
}

TEST_F(CloneBallTest, AWinStopsTheReleasesAndFliesEveryCloneOutBeforeItGoes) {
    auto* screen = Engine::GameObject::Create("WinScreen")->AddComponent<WinScreen>();
    // Places the target of the fly-out above the balls, so that a growing y shows the right
    // direction.
    screen->GetTransform().SetPosition({0, 2, 0});
    Launch();
    Wait(0.35f);
    auto clones = Clones();
    const Engine::Vector3 waitingAt = clones[1]->GetTransform().Position();
    // The clones are taken out of the physics during this call, as the checks below run before the
    // next frame. Without that, they could still collide on their way out.
    GameManager::OnWin->InstantInvoke();
    for (const auto& clone : clones) {
        EXPECT_EQ(clone->Rigidbody()->BodyType(), Engine::RigidbodyType2D::Static);
        EXPECT_FALSE(clone->Collider()->Enabled());
    }
    // The fly-out is still running after 1.2 s and over by about 1.7 s, so this wait looks at the
    // clones shortly before they go.
    Wait(1.2f);
    ASSERT_TRUE(clones[1].Exists());
    EXPECT_FALSE(clones[1]->IsExpired()) << "the waiting clone is not released";
    EXPECT_GT(clones[1]->GetTransform().Position().y, waitingAt.y + 0.5f) << "it flies towards the win screen";
    EXPECT_GT(clones[1]->GetTransform().LocalScale().x, 2);
    Wait(0.5f);
    EXPECT_FALSE(SplitPlayer::AnyExist());
    // The screen is back at its normal size once the clones have gone.
    TestSupport::ExpectNear(screen->GetTransform().LocalScale(), {1, 1, 1});
}

} // namespace
