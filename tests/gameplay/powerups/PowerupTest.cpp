/*
 * Checks the rules powerups share when a ball gains, holds and loses them: turn countdown,
 * stacking, locks, win counters and refusal. Most tests go through Receive, which sets the
 * duration and stacking before the manager sees the powerup, and then raise TurnEnd to count it
 * down. Some call Remove directly to end a powerup early or a second time. The movement locks and
 * the win counters are shared state outside the ball, so they are checked apart from the manager's
 * list.
 */
#include "PowerupFixture.h"

#include "engine/base/Exceptions.h"
#include "engine/physics/Rigidbody2D.h"
#include "gameplay/GameManager.h"
#include "gameplay/elements/Element.h"
#include "gameplay/powerups/Chainreaction.h"
#include "gameplay/powerups/Multiplier.h"
#include "gameplay/powerups/NoBounce.h"
#include "gameplay/powerups/NoMove.h"

#include <functional>
#include <string>

namespace {

using namespace PowerupTesting;
using FieldTesting::Element;
using FieldTesting::Mapping;
using Kestro::Skyrondel::GameManager;
using Kestro::Skyrondel::Powerups::Chainreaction;
using Kestro::Skyrondel::Powerups::Multiplier;
using Kestro::Skyrondel::Powerups::NoBounce;
using Kestro::Skyrondel::Powerups::NoMove;
using Kestro::Skyrondel::Powerups::PowerupManager;

TEST_F(PowerupTest, APowerupLastsItsTurnEndsAndAtLeastOne) {
    // Pairs of duration and the turn end that finishes it: 0 is treated like 1, and 3 survives two
    // turn ends and goes with the third.
    for (const auto& [duration, turns] : {std::pair{0, 1}, {1, 1}, {3, 3}}) {
        SCOPED_TRACE(duration);
        auto powerup = Receive<NoBounce>(duration);
        EXPECT_TRUE(powerup->IsUsed());
        EXPECT_EQ(powerup->UsingPlayer(), ball);
        // Runs one turn end fewer than the powerup lasts, so not at all for a single turn, to
        // check that it is still held just before its last.
        for (int turn = 1; turn < turns; ++turn) TurnEnd();
        EXPECT_TRUE(Carried().HasPowerup(*powerup));
        TurnEnd();
        EXPECT_FALSE(Carried().HasPowerup(*powerup));
        EXPECT_FALSE(powerup->CanBeGained()); // it keeps its holder for good
    }
}

TEST_F(PowerupTest, AKindThatDoesNotStackReplacesTheHeldOneAndAStackingKindIsHeldTwice) {
    int received = 0;
    PowerupManager::OnPowerupReceived.Add([&received] { ++received; });
    auto first = Receive<NoBounce>(3);
    // Brings the first down to 2, so the 3 read below shows that the second runs its own full
    // duration, with nothing added or carried over.
    TurnEnd();
    auto second = Receive<NoBounce>(3);
    EXPECT_FALSE(Carried().HasPowerup(*first));
    EXPECT_EQ(second->Duration(), 3);
    EXPECT_EQ(Carried().Count(), 1u);

    auto freeze = Receive<NoMove>(2, true);
    Receive<NoMove>(2, true);
    // The second NoBounce and both freezes. The event counts receipts and not held powerups, so
    // the replaced first one makes it 4.
    EXPECT_EQ(Carried().Count(), 3u);
    EXPECT_EQ(received, 4);

    // The very object again: the gain refuses it, the list and the event stay as they were.
    freeze->SetUsingPlayer(nullptr);
    // With the holder cleared, the manager no longer takes the object as already gained and tries
    // a gain, which throws before anything is added or announced.
    EXPECT_THROW(Carried().ReceivePowerup(freeze), Engine::Exception);
    EXPECT_EQ(Carried().Count(), 3u);
    EXPECT_EQ(received, 4);
}

TEST_F(PowerupTest, AMultiplierTakesBackWhatItAddedAndNeverLeavesLessThanOne) {
    struct Case {
        float factor;
        int number, gained, meanwhile, left;
    };
    // The end subtracts the amount that was added: 7 doubled adds 7, so 17 leaves 10, while 3
    // would leave -4 and is held at 1. A factor of 1.5 turns 5 into 7.5, cut to 7, so only 2 is
    // taken back.
    for (const Case& c : {Case{2, 7, 14, 17, 10}, Case{2, 7, 14, 3, 1}, Case{1.5f, 5, 7, 7, 5}}) {
        SCOPED_TRACE(c.factor * 100 + c.number);
        ball->SetLevel(c.number);
        auto multiplier = std::make_shared<Multiplier>();
        multiplier->multiplier = c.factor;
        multiplier->duration = 1;
        Carried().ReceivePowerup(multiplier);
        EXPECT_EQ(ball->Level(), c.gained);
        // Changes the number between gain and end, so that restoring the old number or dividing by
        // the factor would give a wrong result.
        ball->SetLevel(c.meanwhile);
        TurnEnd();
        EXPECT_EQ(ball->Level(), c.left);
        multiplier->Remove(); // a clone's list ending it again takes nothing more
        EXPECT_EQ(ball->Level(), c.left);
    }
}

TEST_F(PowerupTest, FreezesStackUntilTheLastEndsAndEndAtOnceWhenTheFieldIsEmpty) {
    Element& first = Make(FieldTesting::Record(0, 0, 9));
    Element& last = Make(FieldTesting::Record(60, 0, 9));
    // Two locks with different ends: after the first turn end one is left, and the field must stay
    // frozen until the second.
    auto longer = Receive<NoMove>(2, true);
    auto shorter = Receive<NoMove>(1, true);
    EXPECT_FALSE(Element::CanMove());
    EXPECT_TRUE(NoMove::RunParticleSystem());
    TurnEnd();
    EXPECT_FALSE(Carried().HasPowerup(*shorter));
    shorter->Remove(); // ended twice, its lock is given back once
    EXPECT_FALSE(Element::CanMove());
    EXPECT_TRUE(NoMove::RunParticleSystem());
    TurnEnd();
    EXPECT_TRUE(Element::CanMove());
    EXPECT_FALSE(NoMove::RunParticleSystem());

    // Long enough that no turn end plays a part here; only the emptied field can end it.
    auto freeze = Receive<NoMove>(5, true);
    // The field drops each element that goes before the freeze hears of it.
    Element::OnElementDestroyed.Raise(first);
    EXPECT_TRUE(Carried().HasPowerup(*freeze));
    Element::OnElementDestroyed.Raise(last);
    EXPECT_FALSE(Carried().HasPowerup(*freeze));
    EXPECT_TRUE(Element::CanMove());
}

TEST_F(PowerupTest, AWinWhileAPowerupIsHeldCountsForItsKindOnly) {
    using Counter = std::function<int()>;
    auto& m = *Mapping::Instance();
    // Invoked at once, so the counter can be read right after without stepping a frame.
    const auto win = [] { GameManager::OnWin->InstantInvoke(); };
    struct Case {
        std::string kind;
        std::function<std::shared_ptr<Kestro::Skyrondel::Powerups::Powerup>()> receive;
        Counter counter;
    };
    const std::vector<Case> cases{
        {"no bounce", [&] { return Receive<NoBounce>(3); }, [&] { return m.LevelsFinishedWithCrush(); }},
        {"freeze", [&] { return Receive<NoMove>(3, true); }, [&] { return m.LevelsFinishedWithTimestop(); }},
        {"chain", [&] { return Receive<Chainreaction>(3); }, [&] { return m.LevelsFinishedWithChainreaction(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The counters belong to the shared mapping, so the test compares with the value before
        // and does not expect to start from zero.
        const int before = c.counter();
        auto powerup = c.receive();
        win();
        EXPECT_EQ(c.counter(), before + 1);
        // Once ended, the powerup must no longer react to a win, so the second one leaves its
        // counter as it was.
        powerup->Remove();
        win();
        EXPECT_EQ(c.counter(), before + 1);
    }
}

TEST_F(PowerupTest, AFreePowerupKeepsTheGameDurationAndIsNotGainedTwiceOnReceipt) {
    // Set before the gain, because the multiplier is already part of the duration read right after
    // ForceGain.
    Mapping::Instance()->SetPowerupDurationMultiplier(2);
    auto chain = std::make_shared<Chainreaction>();
    chain->ForceGain(*ball);
    EXPECT_EQ(chain->Duration(), 6);
    TurnEnd();
    Carried().ReceivePowerup(chain); // already held by the ball: no second gain, no throw
    // Still 5: receiving it neither restarts the countdown at 6 nor applies the multiplier a
    // second time.
    EXPECT_EQ(chain->Duration(), 5);
    EXPECT_EQ(Carried().Count(), 1u);
}

TEST_F(PowerupTest, NothingIsGainedWhileTheAimIsClosed) {
    Player::SetCanMove(false);
    // The fixture opens the aim in SetUp, so it had to be closed before this receipt. The powerup
    // comes back without a holder.
    auto powerup = Receive<NoBounce>(3);
    EXPECT_FALSE(powerup->IsUsed());
    EXPECT_EQ(powerup->UsingPlayer(), nullptr);
}

} // namespace
