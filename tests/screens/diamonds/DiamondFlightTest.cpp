/*
 * Checks diamonds in motion: to the counter, to the pile and from the pile to the counter. The
 * tests step frames by hand and compare positions, parents and counts at chosen frames; a flight
 * returns a task whose end marks the landing. A landing on the counter raises the shown count and
 * destroys the diamond, while a landing in the pile keeps it there, inactive, until it is poured
 * out.
 */
#include "DiamondFixture.h"

#include "engine/base/Random.h"
#include "engine/time/Time.h"
#include "framework/tasks/Task.h"

#include <cmath>
#include <vector>

namespace {

using namespace DiamondTesting;

constexpr int FlightFrames = 12; // 0.7 s at 1/16 s a frame, rounded up

// The sideways distance of p from the line through a and b.
float OffLine(Engine::Vector3 p, Engine::Vector3 a, Engine::Vector3 b) {
    // Cross product over the length of a to b, in x and y only; a and b must differ. For a (0,
    // -4), b (0, 4) and p (0.5, 0) that is |0 * 4 - 8 * 0.5| / 8 = 0.5.
    const Engine::Vector3 d = b - a, q = p - a;
    return std::abs(d.x * q.y - d.y * q.x) / std::sqrt(d.x * d.x + d.y * d.y);
}

TEST(DiamondEdge, TheEdgeDistanceIsTakenToTheLineOnTheDiamondsSide) {
    // The edges lie at 2.4 and -2.4, and the sign of x picks one: 1 gives 2.4 - 1 = 1.4, and -2.7,
    // beyond the left edge, gives 0.3.
    const std::vector<std::pair<float, float>> cases{{0, 2.4f}, {1, 1.4f}, {2.4f, 0}, {3, 0.6f}, {-1, 1.4f}, {-2.4f, 0}, {-2.7f, 0.3f}};
    for (const auto& [x, distance] : cases) EXPECT_NEAR(Diamond::GetMinEdgeDistance(x), distance, 1e-5f) << "x = " << x;
}

class DiamondFlightTest : public DiamondTest {};

TEST_F(DiamondFlightTest, EachLandingOnTheCounterShowsOneMoreDiamondAndEndsTheDiamond) {
    MakeCounter();
    MakeFactory();
    // Brings the shown count to the wallet's 7, the base for the 9 and 10 below.
    User::Current().ShowAllDiamonds();
    std::vector<std::shared_ptr<Kestro::Skyrondel::Utility::Tasks::Task>> flights;
    std::vector<Engine::Ref<Diamond>> diamonds;
    for (float delay : {0.0f, 0.0f, 0.5f}) {
        diamonds.emplace_back(&Make({-1, -2, 0}));
        flights.push_back(diamonds.back()->MoveToCounter(delay, false));
    }
    StepFrames(FlightFrames + 1);
    EXPECT_EQ(User::Current().ShownCount(), 9) << "the two without a delay have landed together";
    EXPECT_TRUE(flights[0]->IsEnded());
    EXPECT_FALSE(flights[2]->IsEnded());
    // 21 frames in all are 1.3125 s, past the 0.5 s delay plus the 0.7 s flight.
    StepFrames(8);
    EXPECT_EQ(User::Current().ShownCount(), 10);
    EXPECT_EQ(User::Current().DiamondCount(), 7) << "the payer raises the wallet, not the flight";
    for (const auto& diamond : diamonds) EXPECT_FALSE(diamond) << "a landed diamond is gone";
}

TEST_F(DiamondFlightTest, AFlightBendsAtMostByItsEdgeFactorAndEndsOnTheTargetWhereverItMoved) {
    MakeFactory();
    DiamondSubtotal& pile = MakeSubtotal({0, 4, 0});
    // start x, largest sideways share of the distance
    const std::vector<std::pair<float, float>> starts{{2.4f, 0}, {-2.3f, 0.1f}, {0, 0.3f}};
    for (const auto& [x, arc] : starts) {
        // The follower flight of the previous case left the pile off its place.
        pile.GetTransform().SetPosition({0, 4, 0});
        Diamond& diamond = Make({x, -4, 0});
        const Engine::Vector3 start = diamond.GetTransform().Position();
        auto flight = diamond.MoveToSubtotal(0);
        float widest = 0;
        for (int frame = 0; frame < FlightFrames + 2 && !flight->IsEnded(); ++frame) {
            StepFrames(1);
            if (!flight->IsEnded()) widest = std::max(widest, OffLine(diamond.GetTransform().Position(), start, {0, 4, 0}));
        }
        // 8.4 rounds up the longest way, from (2.4, -4) to (0, 4): the root of 2.4 squared plus 8
        // squared is about 8.35.
        EXPECT_LE(widest, arc * 8.4f + 1e-3f) << "x = " << x;
        // The pile moves during a second flight: the path follows it.
        Diamond& follower = Make({x, -4, 0});
        flight = follower.MoveToSubtotal(0);
        for (int frame = 0; frame < FlightFrames + 2 && !flight->IsEnded(); ++frame) {
            pile.GetTransform().SetPosition({0.1f * static_cast<float>(frame), 4, 0});
            StepFrames(1);
        }
        ASSERT_TRUE(flight->IsEnded());
        const Engine::Vector3 landed = follower.GetTransform().Position(), target = pile.GetTransform().Position();
        EXPECT_NEAR(landed.x, target.x, 1e-4f);
        EXPECT_NEAR(landed.y, target.y, 1e-4f);
    }
    EXPECT_EQ(pile.Count(), 6u);
}

TEST_F(DiamondFlightTest, WhileTheGameIsFrozenDelaysAndSpinWaitButFlightsUnderWayGoOn) {
    MakeFactory();
    MakeSubtotal({0, 4, 0});
    Diamond& flying = Make({0, 0, 0});
    Diamond& waiting = Make({0, 0, 0});
    auto underWay = flying.MoveToSubtotal(0);
    auto delayed = waiting.MoveToSubtotal(0.25f);
    // One frame lets the undelayed flight start before game time stops; the delayed one still has
    // most of its 0.25 s to wait.
    StepFrames(1);
    Engine::Time::SetTimeScale(0);
    const Engine::Quaternion turned = waiting.GetTransform().Rotation();
    StepFrames(FlightFrames + 4);
    EXPECT_TRUE(underWay->IsEnded());
    EXPECT_FALSE(delayed->IsEnded());
    EXPECT_EQ(waiting.GetTransform().Position().y, 0);
    EXPECT_EQ(waiting.GetTransform().Rotation(), turned) << "no spin on frozen game time";
    Engine::Time::SetTimeScale(1);
    StepFrames(FlightFrames + 5);
    EXPECT_TRUE(delayed->IsEnded());
}

TEST_F(DiamondFlightTest, ThePileKeepsLandedDiamondsUntilTheyLeaveForTheCounter) {
    MakeCounter();
    MakeFactory();
    DiamondSubtotal& pile = MakeSubtotal({0, 1, 0});
    Diamond& stray = Make({0, 0, 0});
    std::vector<Diamond*> won;
    for (int i = 0; i < 3; ++i) {
        won.push_back(&Make({-1, -1, 0}));
        won.back()->MoveToSubtotal(0);
    }
    StepFrames(FlightFrames + 1);
    ASSERT_EQ(pile.Count(), 3u);
    EXPECT_FALSE(won[0]->GetGameObject()->ActiveSelf());
    EXPECT_EQ(won[0]->GetTransform().Parent(), &pile.GetTransform());

    // Launched but not landed when the shown count is set to 0 below, so it adds one to the three
    // poured diamonds: 4 at the end.
    stray.MoveToCounter(0, false);
    EXPECT_EQ(pile.Count(), 3u) << "a diamond that was never in the pile changes nothing";
    User::Current().SetShownCount(0);
    Engine::Ref<DiamondSubtotal> self(&pile);
    pile.StartRoutine(DiamondSubtotal::MoveToTotal(self));
    // Waits of 0.2 s before each of the first diamonds: one leaves every fourth frame.
    const std::vector<std::pair<int, std::size_t>> left{{3, 3}, {4, 2}, {7, 2}, {8, 1}, {11, 1}, {12, 0}};
    int frame = 0;
    for (const auto& [until, count] : left) {
        // The table holds absolute frame numbers, so just the difference is stepped. Each pair of
        // entries brackets a departure: 3 still in the pile after frame 3, 2 after frame 4.
        StepFrames(until - frame);
        frame = until;
        EXPECT_EQ(pile.Count(), count) << "after frame " << until;
    }
    EXPECT_NE(won[2]->GetTransform().Parent(), &pile.GetTransform()) << "the pour takes the diamond off the dialog";
    EXPECT_TRUE(won[2]->GetGameObject()->ActiveSelf());
    StepFrames(FlightFrames + 1);
    EXPECT_EQ(User::Current().ShownCount(), 4);
}

TEST_F(DiamondFlightTest, APouredDiamondScalesInAndKeepsItsFullSizeInFlight) {
    MakeCounter();
    MakeFactory();
    factory->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    Diamond& diamond = Make({0, -3, 0});
    diamond.MoveToCounter(0, true);
    EXPECT_EQ(diamond.GetTransform().LocalScale().x, 0);
    StepFrames(3);
    EXPECT_GT(diamond.GetTransform().LocalScale().x, 0);
    EXPECT_LT(diamond.GetTransform().LocalScale().x, 1);
    StepFrames(4);
    // After 7 frames the diamond is at full scale, which under a factory scale of 0.5 is a world
    // size of 0.5. Halving the factory's scale mid-flight must not shrink it.
    factory->GetTransform().SetLocalScale({0.25f, 0.25f, 1});
    StepFrames(1);
    EXPECT_NEAR(diamond.GetTransform().LossyScale().x, 0.5f, 1e-5f) << "the world size at full scale is held";
}

TEST_F(DiamondFlightTest, TheFactoryMakesDiamondsInARowOnGameTime) {
    MakeFactory();
    std::vector<float> madeAt;
    // A count of zero must make nothing; a -1 in the list would give it away.
    factory->GenerateDiamondsDelayed({1, 2, 0}, 0, 0.25f, [&](Diamond&) { madeAt.push_back(-1); });
    factory->GenerateDiamondsDelayed({1, 2, 0}, 3, 0.25f, [&](Diamond& made) {
        EXPECT_EQ(made.GetTransform().Position(), Engine::Vector3(1, 2, 0));
        EXPECT_EQ(made.GetTransform().Parent(), &factory->GetTransform());
        madeAt.push_back(Engine::Time::GameTime());
    });
    // 12 frames are 0.75 s, when a surplus fourth diamond would be due. Sixteenths of a second are
    // exact in binary, so the times can be compared for equality.
    StepFrames(12);
    EXPECT_EQ(madeAt, (std::vector<float>{0, 0.25f, 0.5f}));
}

} // namespace
