#include "gameplay/player/CrushDetection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Kestro::Skyrondel::PlayerManagement::CrushDetection;
using Engine::Vector2;

Vector2 Direction(float degrees) {
    const float radians = degrees * 3.14159265f / 180.0f;
    return {std::cos(radians), std::sin(radians)};
}

TEST(CrushDetection, ASqueezeNeedsOppositeSidesAndAPushTowardsTheBall) {
    const Vector2 centre{0, 0};
    const Vector2 below{0, -1};
    const Vector2 above{0, 1};
    // An element above the ball moving down at an angle to the element-to-ball direction.
    auto pushAbove = [](float degreesOff) {
        return CrushDetection::Push{{0, 2}, Direction(-90 + degreesOff)};
    };
    struct Case {
        const char* name;
        std::vector<Vector2> points;
        std::vector<CrushDetection::Push> pushes;
        bool crushed;
    };
    const std::vector<Case> cases = {
        {"pressed from above onto the floor", {below, above}, {pushAbove(0)}, true},
        {"exactly 120 degrees apart: not opposite", {{1, 0}, {-0.5f, std::sqrt(3.0f) / 2}}, {pushAbove(0)}, false},
        {"121 degrees apart, pushed 44 degrees off", {{1, 0}, Direction(121)}, {pushAbove(44)}, true},
        {"121 degrees apart, pushed 46 degrees off", {{1, 0}, Direction(121)}, {pushAbove(46)}, false},
        {"a wall left, an element moving past above", {{-1, 0}, above}, {{{0, 2}, {1, 0}}}, false},
        {"opposite sides, nothing moving", {below, above}, {}, false},
        {"one overlap", {below}, {pushAbove(0)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CrushDetection::IsCrush(centre, c.points, c.pushes), c.crushed);
    }
}

} // namespace
