/*
 * Tests the lightning line: how its points are laid out, how it jitters and fades, what it
 * destroys at the end of its life, and how it follows a ball. The point layout is checked as a
 * plain function, the rest by drawing a bolt and stepping frames. A bolt keeps its base points
 * apart from the positions of the line renderer, and the tests compare the two.
 */
#include "gameplay/effects/LightningEffect.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "gameplay/player/BallFixture.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Kestro::Skyrondel::Utility::LightningEffect;

// A power of two, so sums of frames are exact in floating point.
constexpr float frame = 1.0f / 64;

LightningEffect& MakeLightning() {
    Engine::GameObject* object = Engine::GameObject::Create("Lightning");
    object->AddComponent<Engine::LineRenderer>()->Style().SetStartColor({0.5f, 0.75f, 1, 1});
    return *object->AddComponent<LightningEffect>();
}

// Distance of a point from the line through a and b, and its place along it (0 at a, 1 at b).
float Sideways(Engine::Vector3 p, Engine::Vector3 a, Engine::Vector3 b) {
    // The cross product divided by the length of the line. For a line from (0, 0) to (2, 0) the
    // point (1, 1) gives 2 / 2 = 1. The ends must differ, or this divides by zero.
    const Engine::Vector3 d = b - a, q = p - a;
    return std::abs(d.x * q.y - d.y * q.x) / d.Magnitude();
}
float Along(Engine::Vector3 p, Engine::Vector3 a, Engine::Vector3 b) {
    const Engine::Vector3 d = b - a;
    return Engine::Vector3::Dot(p - a, d) / Engine::Vector3::Dot(d, d);
}

TEST(LightningEffect, CurvePointsAreTheEndsWithEvenlySpacedKinksPushedSideways) {
    const Engine::Vector3 from{-1, 2}, to{3, -1};
    for (int waves : {0, 1, 4}) {
        SCOPED_TRACE(waves);
        const auto points = LightningEffect::GetCurvePoints(from, to, 0.2f, waves);
        ASSERT_EQ(points.size(), static_cast<std::size_t>(waves + 2));
        EXPECT_EQ(points.front(), from);
        EXPECT_EQ(points.back(), to);
        for (int i = 1; i <= waves; ++i) {
            // Four kinks split the line into five equal parts, at 0.2, 0.4, 0.6 and 0.8. With no
            // kinks only the two ends remain.
            EXPECT_NEAR(Along(points[i], from, to), static_cast<float>(i) / (waves + 1), 1e-5f);
            EXPECT_LE(Sideways(points[i], from, to), 0.2f + 1e-5f);
        }
    }
}

TEST(LightningEffect, TheLineJittersAroundItsPointsAndFadesOverTheFadeTimeWhateverItsLife) {
    LightningEffect& bolt = MakeLightning();
    TestSupport::StepFrames(1, frame); // the fade's first step reads this frame's delta
    bolt.Draw({0, 0}, {2, 0}, 0.2f, 2, 0.4f, true);
    Engine::LineRenderer& line = *bolt.Line();
    ASSERT_EQ(line.PositionCount(), 4);
    TestSupport::StepFrames(5, frame);
    for (int i = 0; i < 4; ++i) {
        const Engine::Vector3 off = line.GetPosition(i) - bolt.Points()[i];
        EXPECT_LE(off.Magnitude(), LightningEffect::MOVEMENT_SEVERITY + 1e-6f);
        EXPECT_EQ(off.z, 0);
    }
    // The fade runs over 0.66 s although the bolt lives 0.4 s.
    const Engine::Color faded = line.Style().EndColor();
    // Six steps, as the fade takes its first one when the bolt is drawn: 6 / 64 s of 0.66 s leaves
    // an alpha of about 0.86.
    EXPECT_NEAR(faded.a, 1 - 6 * frame / LightningEffect::FADE_TIME, 1e-4f);
    EXPECT_EQ(faded.b, 1);
    EXPECT_FLOAT_EQ(line.Style().StartColor().g, 0.75f);
}

TEST(LightningEffect, AtTheEndOfItsLifeItTakesItsObjectOrOnlyItselfAndTheLine) {
    for (bool destroyGo : {true, false}) {
        SCOPED_TRACE(destroyGo);
        LightningEffect& bolt = MakeLightning();
        // These references can be asked whether their object still exists; the plain one to the
        // bolt must not be used once its life is over.
        Engine::Ref<Engine::GameObject> object = bolt.GetGameObject();
        Engine::Ref<LightningEffect> effect = &bolt;
        Engine::Ref<Engine::LineRenderer> line = bolt.Line();
        bolt.Draw({0, 0}, {1, 1}, 0.2f, 1, 0.25f, destroyGo);
        TestSupport::StepFrames(3, frame);
        ASSERT_TRUE(effect.Exists());
        // 3 frames are about 0.05 s and 19 about 0.3 s, on either side of the life of 0.25 s.
        TestSupport::StepFrames(16, frame);
        EXPECT_FALSE(effect.Exists());
        EXPECT_FALSE(line.Exists());
        EXPECT_EQ(object.Exists(), !destroyGo);
    }
}

TEST(LightningEffect, ATrackedBallCarriesTheLineUntilItIsGone) {
    BallTesting::UseShotValues();
    auto& ball = BallTesting::MakeBall();
    ball.Rigidbody()->SetVelocity({2, 0});
    LightningEffect& spark = MakeLightning();
    spark.Draw({0, 0}, {0, 1}, 0.2f, 1, 1, true);
    spark.Track(ball);
    spark.SetLineWidth(0.03f);
    EXPECT_FLOAT_EQ(spark.Line()->Style().widthMultiplier, 0.03f);

    TestSupport::StepFrames(4, frame);
    // Four frames at a speed of 2 move the ball, and the line with it, by 0.125.
    EXPECT_NEAR(spark.Points().front().x, 4 * 2 * frame, 1e-4f);
    Engine::Object::DestroyImmediate(ball.GetGameObject());
    const Engine::Vector3 left = spark.Points().front();
    // The bolt lives for 1 s and only 8 frames pass in all, so it is still there, standing where
    // the ball left it.
    TestSupport::StepFrames(4, frame);
    EXPECT_EQ(spark.Points().front(), left);
}

} // namespace
