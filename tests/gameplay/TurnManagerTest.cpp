/*
 * Registers actions with different requirements, drives a turn by raising the launch, destruction
 * and landing events by hand, and checks which actions ran. Each fixture action adds its name to
 * one shared vector, so a single comparison covers both the choice of actions and their order. The
 * order of registration matters, because the expected lists follow it.
 */
#include "gameplay/TurnManager.h"

#include "GameFlowFixture.h"
#include "config/variables/ConfigMapping.h"
#include "engine/base/Exceptions.h"
#include "gameplay/elements/Element.h"
#include "gameplay/player/Player.h"

#include <string>
#include <vector>

namespace {

using namespace GameFlowTesting;
using Kestro::Skyrondel::TurnManager;
using Kestro::Skyrondel::Elements::Element;
using Kestro::Skyrondel::PlayerManagement::BasePlayer;
using Kestro::Skyrondel::PlayerManagement::Player;
using Mapping = Kestro::Skyrondel::Utility::ConfigInstruction::ConfigHelpers::ConfigMapping;
using Require = TurnManager::Require;

// All four flags must hold at once for an action registered with this. It leaves out MovePlayer,
// so the player's gate has no say in it.
constexpr Require Counted = Require::Landed | Require::MoveElements | Require::Destruction | Require::NoWin;

class TurnManagerTest : public GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        MakeManagers().SetEnabled(false);
        TurnManager::Register([this] { ran.push_back("counted"); }, Counted);
        TurnManager::Register([this] { ran.push_back("landed"); }, Require::Landed);
        TurnManager::Register([this] { ran.push_back("always"); }, Require::None);
    }
    // Plays one whole turn: a launch, a destruction if asked for, then the landing. The names are
    // cleared just before the landing, so afterwards the vector holds only what the landing itself
    // ran.
    void Shoot(bool destroy) {
        Player::OnPlayerLaunched.Raise();
        if (destroy) {
            auto* element = Engine::GameObject::Create("Element")->AddComponent<Element>();
            auto* ball = Engine::GameObject::Create("Ball")->AddComponent<BasePlayer>();
            Element::SetElementCount(1);
            Element::OnElementDestroyedByPlayer.Raise(*element, *ball);
        }
        ran.clear();
        BasePlayer::OnAllPlayersLanded.Raise();
    }
    std::vector<std::string> ran;
};

TEST_F(TurnManagerTest, ActionsRunWhenAllTheirConditionsHold) {
    using Names = std::vector<std::string>;
    const Names all{"counted", "landed", "always"}, landingOnly{"landed", "always"};
    struct Case {
        const char* what;
        bool onlyDestructiveTurnsCount;
        bool destroy;
        bool lockHeld;
        bool won;
        Names expected;
    };
    // Each landingOnly row takes one flag away from Counted. With the lock held, for example,
    // MoveElements is missing, so "counted" stays out while "landed" and "always" still run.
    const Case cases[] = {
        {"no destruction, only destructive turns count", true, false, false, false, landingOnly},
        {"no destruction, every turn counts", false, false, false, false, all},
        {"a destruction, only destructive turns count", true, true, false, false, all},
        {"a lock held", false, false, true, false, landingOnly},
        {"the level won", false, false, false, true, landingOnly},
    };
    for (const Case& c : cases) {
        Mapping::Instance()->SetOnlyDestructiveTurnsCount(c.onlyDestructiveTurnsCount);
        if (c.lockHeld) Element::SetCanMove(false);
        if (c.won) manager->Win();
        else manager->CallStart();
        Shoot(c.destroy);
        EXPECT_EQ(ran, c.expected) << c.what;
        // Released before the next row, which must fail through the win alone.
        if (c.lockHeld) Element::SetCanMove(true);
    }
}

TEST_F(TurnManagerTest, TheWinChecksOnceMoreAndAnEmptyRequirementRunsThere) {
    manager->Win();
    // Drops whatever ran during Win, so only the walk started by the event is compared.
    ran.clear();
    GameManager::OnWin->InstantInvoke();
    EXPECT_EQ(ran, (std::vector<std::string>{"always"})) << "no ball has landed since";
}

TEST_F(TurnManagerTest, UnregisterRemovesEveryEntryOfTheAction) {
    struct Counter {
        int calls = 0;
        void Count() { ++calls; }
    } counter;
    TurnManager::Register(ENGINE_BIND(&counter, Counter, Count), Require::Landed);
    TurnManager::Register(ENGINE_BIND(&counter, Counter, Count), Counted);
    Shoot(false);
    EXPECT_EQ(counter.calls, 2);
    // This binding is built anew, so entries are matched by object and method. Both go in one
    // call, whatever their requirements: the calls stay at 2 and the fixture's three actions
    // remain.
    TurnManager::Unregister(ENGINE_BIND(&counter, Counter, Count));
    Shoot(false);
    EXPECT_EQ(counter.calls, 2);
    EXPECT_EQ(TurnManager::Count(), 3u);
}

TEST_F(TurnManagerTest, AFailingActionEndsTheWalk) {
    TurnManager::Register([] { throw Engine::InvalidOperationException("action failed"); }, Require::Landed);
    // Its requirement is met too, but it stands behind the throwing action and so is never
    // reached.
    TurnManager::Register([this] { ran.push_back("after"); }, Require::Landed);
    Player::OnPlayerLaunched.Raise();
    ran.clear();
    EXPECT_THROW(BasePlayer::OnAllPlayersLanded.Raise(), Engine::InvalidOperationException);
    EXPECT_EQ(ran, (std::vector<std::string>{"counted", "landed", "always"}));
}

TEST_F(TurnManagerTest, TheStateFollowsLaunchesLandingsAndTheGate) {
    Player::OnPlayerLaunched.Raise();
    Player::SetCanMove(true);
    EXPECT_EQ(TurnManager::GetState(), Require::Destruction | Require::MoveElements | Require::NoWin | Require::MovePlayer);
    BasePlayer::OnAllPlayersLanded.Raise();
    Player::SetCanMove(false);
    // The landing adds Landed and the closed gate removes MovePlayer, which leaves exactly the
    // four flags of Counted.
    EXPECT_EQ(TurnManager::GetState(), Counted);
}

} // namespace
