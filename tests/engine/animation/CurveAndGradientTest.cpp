/*
 * Checks how curves and colour gradients are evaluated between, on and outside their keys, and how
 * both are read from JSON. The expected numbers follow from short key lists. Besides normal times
 * the tests use empty key lists and times that are not a number, for which evaluation must still
 * give a defined result.
 */
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Gradient.h"
#include "engine/reflection/BoxJson.h"
#include "engine/reflection/BoxTraits.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace {
using Engine::AnimationCurve;
using Engine::Color;
using Engine::Gradient;
using Engine::Keyframe;
using Engine::WrapMode;

// Compares each channel with a small tolerance, because blending leaves rounding errors.
void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

TEST(AnimationCurve, EvaluatesAtKeysBetweenThemAndOutsideByWrapMode) {
    struct Case {
        const char* name;
        WrapMode pre;
        WrapMode post;
        float time;
        float expected;
    };
    // A straight line from (1, 0) to (3, 4).
    const AnimationCurve line = AnimationCurve::Linear(1, 0, 3, 4);
    // The line rises by 2 per unit over a length of 2. Looping moves 3.5 back to 1.5, giving 1;
    // ping-pong mirrors 3.5 at the end to 2.5, giving 3. At 5.5 the ping-pong has turned twice and
    // runs forward again, so it reads 1.5.
    const Case cases[] = {
        {"first key", WrapMode::ClampForever, WrapMode::ClampForever, 1, 0},
        {"between", WrapMode::ClampForever, WrapMode::ClampForever, 2.5f, 3},
        {"last key", WrapMode::ClampForever, WrapMode::ClampForever, 3, 4},
        {"clamped before", WrapMode::ClampForever, WrapMode::ClampForever, -5, 0},
        {"clamped after", WrapMode::Clamp, WrapMode::Clamp, 9, 4},
        {"looped after", WrapMode::ClampForever, WrapMode::Loop, 3.5f, 1},
        {"looped before", WrapMode::Loop, WrapMode::ClampForever, 0.5f, 3},
        {"ping-pong after", WrapMode::ClampForever, WrapMode::PingPong, 3.5f, 3},
        {"ping-pong two lengths on", WrapMode::ClampForever, WrapMode::PingPong, 5.5f, 1},
        {"ping-pong before", WrapMode::PingPong, WrapMode::ClampForever, 0.5f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnimationCurve curve = line;
        curve.preWrapMode = c.pre;
        curve.postWrapMode = c.post;
        EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5f);
    }
}

TEST(AnimationCurve, TangentsShapeTheSegmentAndKeysAreSorted) {
    // Flat tangents give the smooth step 3t^2 - 2t^3; the keys arrive out of order.
    AnimationCurve smooth({Keyframe(1, 1), Keyframe(0, 0)});
    EXPECT_EQ(smooth.Keys().front().time, 0);
    // 3 * 0.0625 - 2 * 0.015625 = 0.15625, where a straight line would give 0.25.
    EXPECT_NEAR(smooth.Evaluate(0.25f), 0.15625f, 1e-6f);
    EXPECT_NEAR(smooth.Evaluate(0.5f), 0.5f, 1e-6f);

    const float step = std::numeric_limits<float>::infinity();
    // An infinite tangent turns the segment into a step: the left value holds until the next key's
    // time is reached.
    AnimationCurve held({Keyframe(0, 2, 0, step), Keyframe(1, 5, step, 0)});
    EXPECT_EQ(held.Evaluate(0.99f), 2);
    EXPECT_EQ(held.Evaluate(1), 5);

    // A particle with no lifetime has an age fraction that is not a number.
    EXPECT_EQ(smooth.Evaluate(std::numeric_limits<float>::quiet_NaN()), 0);
    // No keys gives 0, and a single key gives its value at any time.
    EXPECT_EQ(AnimationCurve().Evaluate(3), 0);
    EXPECT_EQ(AnimationCurve({Keyframe(4, 7)}).Evaluate(-1), 7);
}

TEST(Gradient, BlendsColourAndAlphaKeysApartAndFixedModeSteps) {
    Gradient gradient({{Color(1, 0, 0), 0}, {Color(0, 0, 1), 1}}, {{1, 0}, {0, 0.5f}});
    // The alpha keys end at 0.5, so at 0.25 alpha is already halfway down while the colour has
    // moved only a quarter. After 0.5 alpha stays at 0.
    ExpectColor(gradient.Evaluate(0.25f), Color(0.75f, 0, 0.25f, 0.5f));
    ExpectColor(gradient.Evaluate(0.75f), Color(0.25f, 0, 0.75f, 0));
    ExpectColor(gradient.Evaluate(-1), Color(1, 0, 0, 1));
    ExpectColor(gradient.Evaluate(std::numeric_limits<float>::quiet_NaN()), Color(1, 0, 0, 1));
    ExpectColor(gradient.Evaluate(2), Color(0, 0, 1, 0));

    gradient.mode = Engine::GradientMode::Fixed;
    // Fixed mode takes the next key at or after the time, for colour and alpha separately: blue
    // from the key at 1, alpha 0 from the key at 0.5. A time exactly on a key uses that key.
    ExpectColor(gradient.Evaluate(0.25f), Color(0, 0, 1, 0));
    ExpectColor(gradient.Evaluate(0), Color(1, 0, 0, 1));

    ExpectColor(Gradient().Evaluate(0.3f), Color::White());
}

TEST(Gradient, EndColoursRewriteTheEndKeys) {
    Gradient gradient;
    gradient.SetStartColor(Color(1, 0, 0, 1));
    gradient.SetEndColor(Color(0, 1, 0, 0));
    // The setters write alpha as well as colour, so the middle has half of each.
    ExpectColor(gradient.Evaluate(0.5f), Color(0.5f, 0.5f, 0, 0.5f));
}

TEST(CurvesAndGradients, ReadFromSceneJson) {
    auto curve = Engine::BoxFromJson(nlohmann::json::parse(R"({"keys": [{"time": 1, "value": 2}, {"time": 0, "value": 0,
        "outTangent": 2}], "postWrapMode": "Loop"})"), Engine::TypeOf<AnimationCurve>()).As<AnimationCurve>();
    EXPECT_EQ(curve.Length(), 2);
    EXPECT_EQ(curve.postWrapMode, WrapMode::Loop);
    // The keys arrive out of order and must be sorted to span 0 to 1, so that looping brings 1.5
    // back to 0.5.
    EXPECT_NEAR(curve.Evaluate(1.5f), curve.Evaluate(0.5f), 1e-6f);

    auto gradient = Engine::BoxFromJson(nlohmann::json::parse(R"({"colorKeys": [{"color": {"r": 0, "g": 1, "b": 0},
        "time": 0}], "alphaKeys": [{"alpha": 0.5, "time": 0}], "mode": "Fixed"})"), Engine::TypeOf<Gradient>()).As<Gradient>();
    EXPECT_EQ(gradient.mode, Engine::GradientMode::Fixed);
    // Alpha comes from the alpha key, as the JSON colour has none. Single keys also hold for times
    // after them.
    ExpectColor(gradient.Evaluate(0.7f), Color(0, 1, 0, 0.5f));
}

} // namespace
