/*
 * Checks that pausing stops the balls, that unpausing gives back the velocities they had, and that
 * a repeated pause or an unmatched unpause changes nothing. The pause state is static, so it
 * outlives a single ball and has to be reset between cases. The helpers read and write velocities
 * through BasePlayer::PlayerInstances, in the order of that list.
 */
#include "gameplay/player/PlayerPauseManager.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/base/Object.h"
#include "engine/base/StaticReset.h"
#include "gameplay/player/BallFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using BallTesting::BallTest;
using Kestro::Skyrondel::PlayerManagement::BasePlayer;
using Kestro::Skyrondel::PlayerManagement::PlayerPauseManager;
using Engine::Vector2;

class BallPause : public BallTest {
protected:
    std::vector<Vector2> Velocities() const {
        std::vector<Vector2> velocities;
        for (const auto& ball : BasePlayer::PlayerInstances()) velocities.push_back(ball->Rigidbody()->Velocity());
        return velocities;
    }
    // The argument may hold fewer velocities than there are balls but not more, since the index
    // goes straight into PlayerInstances.
    void Fly(std::vector<Vector2> velocities) {
        for (std::size_t i = 0; i < velocities.size(); ++i)
            BasePlayer::PlayerInstances()[i]->Rigidbody()->SetVelocity(velocities[i]);
    }
};

TEST_F(BallPause, FreezesEveryBallAndSendsEachOnAsItFlew) {
    struct Case {
        const char* name;
        int pauses;
        bool unpauseFirst;
    };
    // In the second case the balls already stand still at the second PauseAll; storing those zeros
    // would lose (3, 4) and (-1, 2).
    const Case cases[] = {{"pause, unpause", 1, false}, {"pause twice, unpause once", 2, false},
                          {"unpause without a pause does nothing", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one test body, so the static state and the balls of the former case must
        // go before SetUp builds the fixture afresh.
        Engine::StaticReset::ResetAll();
        SetUp();
        MakeBall();
        MakeBall();
        Fly({{3, 4}, {-1, 2}});
        if (c.unpauseFirst) {
            PlayerPauseManager::UnpauseAll();
            EXPECT_EQ(Velocities(), (std::vector<Vector2>{{3, 4}, {-1, 2}}));
            EXPECT_FALSE(PlayerPauseManager::IsPaused());
            continue;
        }
        for (int i = 0; i < c.pauses; ++i) PlayerPauseManager::PauseAll();
        EXPECT_TRUE(PlayerPauseManager::IsPaused());
        EXPECT_EQ(Velocities(), (std::vector<Vector2>{{0, 0}, {0, 0}}));
        PlayerPauseManager::UnpauseAll();
        EXPECT_FALSE(PlayerPauseManager::IsPaused());
        EXPECT_EQ(Velocities(), (std::vector<Vector2>{{3, 4}, {-1, 2}}));
    }
}

TEST_F(BallPause, FewerBallsThanStoredVelocitiesKeepTheEntries) {
    std::vector<BasePlayer*> balls{&MakeBall(), &MakeBall(), &MakeBall()};
    Fly({{1, 1}, {2, 2}, {3, 3}});
    PlayerPauseManager::PauseAll();
    PlayerPauseManager::UnpauseAll();
    Engine::Object::DestroyImmediate(balls[2]->GetGameObject());
    Fly({{5, 5}, {6, 6}});
    PlayerPauseManager::PauseAll();
    // The first round stored three velocities, and the third entry stays after its ball is gone.
    // The unpause below must cope with the spare entry and give the two remaining balls their new
    // values, not (1, 1) and (2, 2).
    EXPECT_EQ(PlayerPauseManager::Velocities().size(), 3u);
    PlayerPauseManager::UnpauseAll();
    EXPECT_EQ(Velocities(), (std::vector<Vector2>{{5, 5}, {6, 6}}));
}

} // namespace
