/*
 * Checks how level records become elements on the field: the number and rotation they get, which
 * of them carry diamonds, how the pool supplies them and when they become visible. Most tests
 * build single elements from a record, while the last one sends a whole level through the
 * generator. Difficulty and the mapping's values are shared settings that are read during
 * building, so each test sets them before it makes an element or asks for a diamond count.
 */
#include "../elements/FieldFixture.h"

#include "config/levels/MovementData.h"
#include "engine/base/Exceptions.h"
#include "gameplay/elements/ElementStartAnimator.h"

#include <algorithm>
#include <memory>

namespace {

using namespace FieldTesting;
using Kestro::Skyrondel::Elements::ElementStartAnimator;
using SkyMovement = Kestro::SkyRondelEditor::Serialization::ScalingData;

class LevelBuildingTest : public FieldTest {};

TEST_F(LevelBuildingTest, TheNumberIsReducedButNeverBelowOneAndTheSelfRotationFollowsTheDifficulty) {
    DifficultyManager::SetDifficulty(100, true); // no weakening of numbers
    // Taking 10 from the number 7 would give -3, so the result is held at 1.
    Mapping::Instance()->SetElementNumberReduced(10);
    EXPECT_EQ(Make(Record(0, 0, 7)).Level(), 1);

    Mapping::Instance()->SetElementNumberReduced(0);
    DifficultyManager::SetDifficulty(20, true);
    ElementData turning = Record(0, 0, 1);
    turning.SelfRotationSpeed = -90;
    // At difficulty 20 the speed is scaled by 0.7, so -90 becomes -63. The sign, and with it the
    // direction, is kept.
    EXPECT_NEAR(Make(turning).RotationSpeed, -63, 1e-3f);
}

TEST_F(LevelBuildingTest, DiamondsGoOnlyToElementsAboveOneAndNoMoreThanThereAre) {
    std::vector<ElementData> ones{Record(0, 0, 1), Record(0, 0, 1)};
    EXPECT_TRUE(LevelGenerator::DetermineDiamonds(ones, 5).empty());

    std::vector<ElementData> mixed{Record(0, 0, 3), Record(0, 0, 1), Record(0, 0, 4), Record(0, 0, 9)};
    // Five are wanted but just three numbers are above one, so their indexes 0, 2 and 3 come back.
    // They are sorted because the order of the choice is not part of the rule.
    auto chosen = LevelGenerator::DetermineDiamonds(mixed, 5);
    std::sort(chosen.begin(), chosen.end());
    EXPECT_EQ(chosen, (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(LevelGenerator::DetermineDiamonds(mixed, 2).size(), 2u);
}

TEST_F(LevelBuildingTest, AtDifficultyZeroTheDiamondCountIsTheMinimum) {
    Mapping::Instance()->SetPossibleBonusStars(10);
    Mapping::Instance()->SetMinBonusStars(2);
    DifficultyManager::SetDifficulty(0, false);
    EXPECT_EQ(LevelGenerator::DetermineDiamondCount(), 2);
    DifficultyManager::SetDifficulty(100, true);
    // At full difficulty the count may vary, so a range of 7 to the possible 10 is checked instead
    // of one value.
    const int count = LevelGenerator::DetermineDiamondCount();
    EXPECT_GE(count, 7);
    EXPECT_LE(count, 10);
}

TEST_F(LevelBuildingTest, ThePoolReusesAnInactiveElementOfTheShapeAndMakesTheRest) {
    Element& first = Make(Record(0, 0, 2, 2));
    first.Deactivate();
    Element& reused = Make(Record(10, 0, 2, 2));
    Element& made = Make(Record(20, 0, 2, 2));
    EXPECT_EQ(&reused, &first);
    EXPECT_NE(&made, &first);
    // Three requests leave two objects in the pool, since the second request took the inactive one
    // and moved it to its new place.
    EXPECT_EQ(ElementPool::Instance().Shape(2).size(), 2u);
    EXPECT_EQ(reused.GetTransform().LocalPosition(), Engine::Vector3(10, 0, ElementFactory::ElementZ));
    EXPECT_EQ(field->Elements().size(), 2u);
}

TEST_F(LevelBuildingTest, AMovementThatIsNeitherLineNorOrbitFails) {
    ElementData record = Record(0, 0);
    // A scaling record is a valid object of the wrong kind, so it gets as far as the choice of
    // movement and fails there.
    record.Movement = std::make_shared<SkyMovement>();
    try {
        Make(record);
        FAIL() << "no failure";
    } catch (const Engine::Exception& failure) {
        EXPECT_STREQ(failure.what(), "Error during deserialization generated MovementData");
    }
}

TEST_F(LevelBuildingTest, LevelElementsWaitInvisibleForThePopInAndEndlessOnesAppearAtOnce) {
    ElementData record = Record(0, 0);
    record.Scale = {1.5f, 2};
    Element& waiting = Make(record);
    EXPECT_EQ(waiting.GetTransform().LocalScale().x, 0);
    EXPECT_EQ(ElementStartAnimator::QueuedCount(), 1u);

    // The mode decides at the moment of building: the same record now appears at full scale and
    // does not join the queue, which still holds the first element.
    manager->StartEndless();
    Element& endless = Make(record);
    EXPECT_EQ(endless.GetTransform().LocalScale(), Engine::Vector3(1.5f, 2, 0));
    EXPECT_FALSE(endless.StartAnimator()->Enabled());
    EXPECT_EQ(ElementStartAnimator::QueuedCount(), 1u);
}

TEST_F(LevelBuildingTest, ALevelPlacesEachElementTenUnitsBelowItsRecord) {
    Kestro::SkyRondelEditor::Serialization::LevelData level;
    level.Elements = {Record(0, 100), Record(-50, 20, 1, 3)};
    LevelGenerator::Instance()->CreateLevel(level);
    ASSERT_EQ(field->Elements().size(), 2u);
    EXPECT_EQ(field->Elements()[1]->GetTransform().LocalPosition(), Engine::Vector3(-50, 10, ElementFactory::ElementZ));
    // The generator must shift a copy. Shifting the record itself would lower the level by another
    // ten units each time it is built.
    EXPECT_EQ(level.Elements[1].LocalPos(), Engine::Vector2(-50, 20)) << "the level's record is left as it is";
}

} // namespace
