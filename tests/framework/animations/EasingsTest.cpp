/*
 * Pins the easing curves to known points, then checks properties that hold for whole families. A
 * table row names a direction, a family and a time, and one switch turns it into the matching
 * call, so a new point needs only a new row. The later tests cover the joint between the two
 * halves of an in-out curve, the dispatch by direction, and the refusal of a direction outside the
 * enum.
 */
#include "framework/animations/Easings.h"

#include "engine/base/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Both constants go into every call that takes them; the expected Back and Elastic values hold
// only for this overshoot and period.
constexpr float S = Easings::StandardOvershoot;
constexpr float P = Easings::StandardPeriod;

// Bounce is not an easing direction: it selects the raw bounce curve, for which the family in the
// row is ignored.
enum class Direction { In, Out, InOut, Bounce };

struct Case {
    Direction direction;
    EasingTypes type;
    float t;
    float expected;
};

float Evaluate(const Case& c) {
    switch (c.direction) {
    case Direction::In: return Easings::EaseIn(c.t, c.type, S, P);
    case Direction::Out: return Easings::EaseOut(c.t, c.type, S, P);
    case Direction::InOut: return Easings::EaseInOut(c.t, c.type, S, P);
    case Direction::Bounce: return Easings::GetBounceAmount(c.t);
    }
    // Reached only by a direction outside the enum. No comparison with NaN holds, so such a row
    // fails instead of passing by chance.
    return NAN;
}

TEST(Easings, CurveValues) {
    // In and Out mirror each other: Back gives 1.0876975 going out and 1 - 1.0876975 = -0.0876975
    // going in. In-out squeezes both into halves, so Quadratic at 0.25 is half of In at 0.5, 0.25
    // / 2 = 0.125. Times of 1.2 and -0.1 check the clamping, and 11 lies beyond the last family.
    const Case cases[] = {
        {Direction::In, EasingTypes::Quadratic, 0.5f, 0.25f},
        {Direction::Out, EasingTypes::Quadratic, 0.5f, 0.75f},
        {Direction::InOut, EasingTypes::Quadratic, 0.25f, 0.125f},
        {Direction::InOut, EasingTypes::Quadratic, 0.75f, 0.875f},
        {Direction::Out, EasingTypes::Sine, 0.5f, 0.70710677f},
        {Direction::InOut, EasingTypes::Sine, 0.5f, 0.5f},
        {Direction::Out, EasingTypes::Exponential, 0.5f, 0.96875f},
        {Direction::InOut, EasingTypes::Exponential, 0.75f, 0.984375f},
        {Direction::InOut, EasingTypes::Circular, 0.75f, 0.9330127f},
        {Direction::Out, EasingTypes::Back, 0.5f, 1.0876975f},
        {Direction::In, EasingTypes::Back, 0.5f, -0.0876975f},
        {Direction::Out, EasingTypes::Back, 1.2f, 1.0f},
        {Direction::In, EasingTypes::Back, -0.1f, 0.0f},
        {Direction::Out, EasingTypes::Elastic, 0.5f, 1.015625f},
        {Direction::In, EasingTypes::Elastic, 0.5f, -0.015625f},
        {Direction::In, EasingTypes::Cubic, 0.5f, 0.125f},
        {Direction::Out, EasingTypes::Quint, 0.5f, 0.96875f},
        {Direction::Bounce, EasingTypes::Bounce, 4.0f / 11.0f, 1.0f},
        {Direction::Bounce, EasingTypes::Bounce, 0.5f, 0.765625f},
        {Direction::Bounce, EasingTypes::Bounce, 1.0f, 1.0f},
        {Direction::In, EasingTypes::Bounce, 0.5f, 0.234375f},
        {Direction::In, static_cast<EasingTypes>(11), 0.5f, 0.0f},
        {Direction::Out, static_cast<EasingTypes>(11), 0.0f, 0.0f},
        {Direction::InOut, static_cast<EasingTypes>(11), 1.0f, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Evaluate(c), c.expected, 1e-6) << "family " << static_cast<int>(c.type) << " at " << c.t;
}

TEST(Easings, InOutOfEveryFamilyMeetsHalfAtTheMiddle) {
    for (int family = 0; family <= 10; ++family) {
        auto type = static_cast<EasingTypes>(family);
        EXPECT_NEAR(Easings::EaseInOut(0.5f, type, S, P), 0.5f, 1e-6) << family;
        // A jump between the halves would show here; the wide tolerance leaves room for families
        // that are steep at the middle.
        EXPECT_NEAR(Easings::EaseInOut(0.4999f, type, S, P), Easings::EaseInOut(0.5001f, type, S, P), 0.05f) << family;
    }
}

TEST(Easings, EaseDispatchesAndOnlyTheDirectionsClamp) {
    EXPECT_EQ(Easings::Ease(1.5f, EasingTypes::Quadratic, Easing::None, S, P), 1.5f);
    EXPECT_EQ(Easings::Ease(-0.2f, EasingTypes::Quadratic, Easing::None, S, P), -0.2f);
    EXPECT_EQ(Easings::Ease(0.5f, EasingTypes::Quadratic, Easing::Out, S, P), 0.75f);
    // Caught by hand because the fields of the exception are checked too, which a plain throw
    // expectation would not give access to.
    try {
        Easings::Ease(0.5f, EasingTypes::Linear, static_cast<Easing>(4), S, P);
        FAIL() << "a direction of 4 is refused";
    } catch (const Engine::ArgumentOutOfRangeException& error) {
        EXPECT_EQ(error.ParamName(), "easing");
        EXPECT_EQ(error.ActualValue(), "4");
        EXPECT_EQ(error.Message(), Engine::ArgumentOutOfRangeException::DefaultText);
    }
}

} // namespace
