/*
 * Follows the tutorial hint over two frames and checks where it puts the end of its line, that the
 * path preview is on, and that the line is shown and hidden with the hint.
 */
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "gameplay/player/Player.h"
#include "gameplay/player/PlayerPathPrediction.h"
#include "screens/ui/TutorialAnimator.h"
#include "support/EngineFixture.h"
#include "support/VectorNear.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Kestro::Skyrondel::PlayerManagement::Player;
using Kestro::Skyrondel::PlayerManagement::PlayerPathPrediction;
using Kestro::Skyrondel::UI::TutorialAnimator;

TEST(TutorialAnimator, TheLineReachesPartWayToTheHandWithThePreviewOn) {
    auto* ball = Engine::GameObject::Create("Ball");
    ball->AddComponent<Player>();
    auto* prediction = Engine::GameObject::Create("Prediction")->AddComponent<PlayerPathPrediction>();
    auto* hand = Engine::GameObject::Create("Hand");
    hand->GetTransform().SetPosition({3, 2, 0});

    auto* object = Engine::GameObject::Create("Hint");
    auto* line = object->AddComponent<Engine::LineRenderer>();
    // Two points must exist beforehand, as the test reads index 1. The first already lies where
    // the ball will be put.
    const std::array<Engine::Vector3, 2> points{Engine::Vector3(1, -2, 0), Engine::Vector3(0, 0, 0)};
    line->SetPositions(points);
    auto* hint = object->AddComponent<TutorialAnimator>();
    hint->handTransform = &hand->GetTransform();
    hint->lineLength = 0.5f;

    TestSupport::StepFrames(1); // the ball takes its rest point on its first frame
    // Moved after that frame, so the ball now stands away from its rest point at the origin.
    ball->GetTransform().SetPosition({1, -2, 0});
    TestSupport::StepFrames(1);
    EXPECT_EQ(TutorialAnimator::Instance(), hint);
    EXPECT_TRUE(prediction->Draw());
    // Half way, by lineLength 0.5, from (1, -2) to the hand at (3, 2): 1 + 0.5 * 2 = 2 and -2 +
    // 0.5 * 4 = 0. The end set above was (0, 0, 0), so the hint must have moved it.
    TestSupport::ExpectNear(line->GetPosition(1), {2, 0, 0});

    hint->SetEnabled(false);
    EXPECT_FALSE(line->Enabled());
    hint->SetEnabled(true);
    EXPECT_TRUE(line->Enabled());
}

} // namespace
