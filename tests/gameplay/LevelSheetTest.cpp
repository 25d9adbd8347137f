// The built-in level sheet, loaded through the configuration manager, against the rules the
// game relies on: every difficulty has a level, the first level forgives a near miss, a ball
// that starts at 1 can grow through every level from its lowest element on, turned boxes
// keep their labels straight, and every element stays inside the field, clear of the others.
#include "config/moduleManagement/ConfigFixture.h"
#include "gameplay/levels/PlayableLevel.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace {

using namespace Kestro::SkyRondelEditor::Serialization;

constexpr float Left = -160, Right = 160, Top = 270;
constexpr float BallRestHeight = 20 * 1.1f - 295; // a ball of radius 20 at skin scale 1
constexpr float LowestBottom = BallRestHeight + 30;
// Anchor offsets are positions seen from 20 right of and 75 above the bottom-left corner
// of the 540 x 960 field; an orbit's centre is lifted 10 more.
constexpr float AnchorShiftX = 250, AnchorShiftY = 405, OrbitLift = 10;
constexpr float PickupRadius = 20;

struct Point {
    float x, y;
};

// What an element can cover: a circle round its shape (a box may be turned) swept along a
// segment; an orbit covers the disc round its centre.
struct Area {
    Point from, to;
    float radius;
};

float Reach(const ElementData& element) {
    const float sx = element.Scale.x, sy = element.Scale.y;
    return element.ShapeId <= 1 ? 20 * std::max(sx, sy) : 20 * std::hypot(sx, sy);
}

Area AreaOf(const ElementData& element) {
    const Point at{element.LocalPos().x, element.LocalPos().y};
    const float r = Reach(element);
    if (auto* line = dynamic_cast<const LinearMovementData*>(element.Movement.get()))
        return {at, {at.x + line->Path.x, at.y + line->Path.y}, r * std::max(1.0f, line->targetScale)};
    if (auto* orbit = dynamic_cast<const RotationData*>(element.Movement.get())) {
        const Point centre{orbit->Center.x - AnchorShiftX, orbit->Center.y + OrbitLift - AnchorShiftY};
        return {centre, centre, std::hypot(at.x - centre.x, at.y - centre.y) + r};
    }
    return {at, at, r};
}

float PointToSegment(Point p, Point a, Point b) {
    const float dx = b.x - a.x, dy = b.y - a.y, length = dx * dx + dy * dy;
    const float t = length == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0f, 1.0f);
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

float Distance(const Area& a, const Area& b) {
    return std::min({PointToSegment(a.from, b.from, b.to), PointToSegment(a.to, b.from, b.to),
                     PointToSegment(b.from, a.from, a.to), PointToSegment(b.to, a.from, a.to)});
}

void ExpectInside(const Area& area, const char* what) {
    EXPECT_GE(std::min(area.from.x, area.to.x) - area.radius, Left) << what;
    EXPECT_LE(std::max(area.from.x, area.to.x) + area.radius, Right) << what;
    EXPECT_LE(std::max(area.from.y, area.to.y) + area.radius, Top) << what;
}

using LevelSheetTest = ConfigFixture;

TEST_F(LevelSheetTest, EveryLevelKeepsTheRules) {
    ConfigManager::LoadConfigFromResources();
    ConfigManager::ConvertConfig();
    const auto& levels = ConfigManager::GetAllLevels();
    ASSERT_GE(levels.size(), 40u);

    std::set<int> ids, covered;
    std::map<int, int> highestByMidpoint;
    int holdingZero = 0, withPickups = 0, turned = 0, spinning = 0, lines = 0, orbits = 0;
    for (const auto& level : levels) {
        SCOPED_TRACE("level " + std::to_string(level.Id));
        EXPECT_NE(level.Id, 0);
        EXPECT_TRUE(ids.insert(level.Id).second) << "repeated id";
        EXPECT_EQ(Kestro::Skyrondel::Levels::WhyUnplayable(level), "");
        const int start = level.DifficultyRange.start, end = level.DifficultyRange.End();
        EXPECT_LE(start, end);
        for (int d = start; d <= end; ++d) covered.insert(d);
        if (start <= 0 && 0 <= end) {
            ++holdingZero;
            ASSERT_EQ(level.Elements.size(), 1u) << "the first-shot level";
            const auto& box = level.Elements[0];
            EXPECT_EQ(box.TrueNumber, 1);
            EXPECT_EQ(box.LocalPos(), Engine::Vector2(0, 120)) << "straight above the ball";
            EXPECT_EQ(box.Scale, Engine::Vector2(5, 1.5f)) << "200 wide: aims up to about 15 degrees off vertical hit it";
            EXPECT_GE(box.ShapeId, 2) << "a box";
            EXPECT_FALSE(box.Movement);
            EXPECT_EQ(level.MinMoves, 6) << "three misses stay in play";
        }

        ASSERT_GE(level.Elements.size(), 1u);
        EXPECT_LE(level.Elements.size(), 40u);
        int highest = 0;
        for (const auto& element : level.Elements) highest = std::max(highest, element.TrueNumber);
        highestByMidpoint[(start + end) / 2] = std::max(highestByMidpoint[(start + end) / 2], highest);

        std::vector<Area> areas;
        std::vector<std::pair<float, int>> bottoms; // of each element, with its number
        float lowest = Top;
        for (const auto& element : level.Elements) {
            EXPECT_GE(element.TrueNumber, 1);
            EXPECT_FLOAT_EQ(element.RelativeNumber, static_cast<float>(element.TrueNumber) / highest);
            EXPECT_TRUE(element.ShapeId >= 0 && element.ShapeId <= 4) << element.ShapeId;
            EXPECT_TRUE(element.ColorId >= 1 && element.ColorId <= 6) << element.ColorId;
            if (level.Id != 1)
                for (float s : {element.Scale.x, element.Scale.y}) EXPECT_TRUE(s >= 0.75f && s <= 2.0f) << s;
            if (element.Rotation != 0 || element.SelfRotationSpeed != 0 || element.ShapeId <= 1)
                EXPECT_EQ(element.Scale.x, element.Scale.y) << "a turned or round element is not stretched";
            if (element.Movement) {
                EXPECT_GE(start, 20) << "moving elements from difficulty 20 on";
            }
            turned += element.Rotation != 0;
            spinning += element.SelfRotationSpeed != 0;
            lines += dynamic_cast<const LinearMovementData*>(element.Movement.get()) != nullptr;
            orbits += dynamic_cast<const RotationData*>(element.Movement.get()) != nullptr;
            const Area area = AreaOf(element);
            ExpectInside(area, "element");
            const float bottom = std::min(area.from.y - area.radius, area.to.y - area.radius);
            lowest = std::min(lowest, bottom);
            bottoms.emplace_back(bottom, element.TrueNumber);
            for (const Area& other : areas) EXPECT_GT(Distance(area, other), area.radius + other.radius) << "overlap";
            areas.push_back(area);
        }
        EXPECT_GE(lowest, LowestBottom);
        // From the bottom up, no element is stronger than a ball that destroyed all below it.
        std::stable_sort(bottoms.begin(), bottoms.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t rank = 0; rank < bottoms.size(); ++rank)
            EXPECT_LE(bottoms[rank].second, static_cast<int>(rank) + 1) << "the element " << rank << " from the bottom";

        EXPECT_GE(level.MinMoves, 1);
        EXPECT_GE(level.MaxMoves, level.MinMoves);
        const std::set<int> limits(level.DiamondTurnLimits.begin(), level.DiamondTurnLimits.end());
        EXPECT_EQ(level.DiamondTurnLimits.size(), 3u);
        EXPECT_EQ(limits.size(), 3u) << "distinct turn limits";
        EXPECT_GE(*limits.begin(), 1);
        EXPECT_LE(*limits.rbegin(), level.MinMoves);

        withPickups += !level.Powerups.empty();
        for (const auto& pickup : level.Powerups) {
            EXPECT_TRUE(pickup->TypeId >= 0 && pickup->TypeId <= 5) << pickup->TypeId;
            const Area area{{pickup->LocalPos.x, pickup->LocalPos.y}, {pickup->LocalPos.x, pickup->LocalPos.y}, PickupRadius};
            ExpectInside(area, "pickup");
            for (const Area& other : areas) EXPECT_GT(Distance(area, other), area.radius + other.radius) << "pickup overlap";
            areas.push_back(area);
        }
    }
    EXPECT_EQ(holdingZero, 1);
    for (int d = 0; d <= 100; ++d) EXPECT_TRUE(covered.count(d)) << "no level for difficulty " << d;
    EXPECT_GT(withPickups, 0);
    EXPECT_GT(turned, 0);
    EXPECT_GT(spinning, 0);
    EXPECT_GT(lines, 0);
    EXPECT_GT(orbits, 0);

    // Harder levels hold stronger numbers: the strongest of the hardest quarter is well above
    // that of the easiest.
    std::vector<int> strongest;
    for (const auto& [midpoint, highest] : highestByMidpoint) strongest.push_back(highest);
    const std::size_t quarter = strongest.size() / 4;
    const int easy = *std::max_element(strongest.begin(), strongest.begin() + quarter);
    const int hard = *std::max_element(strongest.end() - quarter, strongest.end());
    EXPECT_GE(hard, 2 * easy);
}

} // namespace
