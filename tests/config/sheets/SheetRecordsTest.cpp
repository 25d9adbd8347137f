/*
 * Checks how JSON sheet rows become configuration records and how they are written back, all
 * through ConfigManagerSerializer. The caller's template argument fixes the row type, while a
 * "$type" inside a row picks the class of its Movement from a closed set. Members absent from the
 * text keep their defaults. The last tests cover the powerup id counter and the rule for a valid
 * level.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "config/levels/LevelData.h"
#include "config/moduleManagement/ConfigManagerSerializer.h"
#include "config/sheets/ColorTemplate.h"
#include "config/sheets/LevelDataTemplate.h"
#include "config/sheets/SkinDataTemplate.h"

namespace {

using namespace Kestro::Skyrondel::Config;
using namespace Kestro::SkyRondelEditor::Serialization;
using Kestro::Skyrondel::ModuleManagement::ConfigManagerSerializer;

// Expects a JSON array even for a single row. Callers take the row with at(0), which throws on an
// empty result instead of reading past the end.
template <class T>
std::vector<std::shared_ptr<T>> ReadRows(const std::string& text) {
    return ConfigManagerSerializer().DeSerialize<std::vector<std::shared_ptr<T>>>(text);
}

TEST(SheetRecordsTest, AbsentLevelMembersKeepTheirDefaults) {
    auto level = ReadRows<LevelDataTemplate>(R"([{"Id": 3, "Name": "Three", "MinDifficulty": 2}])").at(0);
    EXPECT_EQ(level->Id(), 3);
    EXPECT_EQ(level->Name(), "Three");
    EXPECT_EQ(level->MinDifficulty, 2);
    EXPECT_EQ(level->MaxMoves, 69);
    EXPECT_EQ(level->MinMoves, 5);
    EXPECT_EQ(level->DiamondTurnLimits, (std::vector<std::int32_t>{0, 0, 0}));
}

TEST(SheetRecordsTest, ElementsPowerupsAndMovementsAreRead) {
    // The row's own "$type" names no existing class and is skipped. The third movement gives its
    // type without the part after the comma and still resolves.
    auto level = ReadRows<LevelDataTemplate>(R"([{
        "$type": "Anything.At.All, Skipped",
        "maxmoves": 12,
        "Elements": [
          {"AnchorOffset": {"x": 1.5, "y": -2}, "LocalPos": {"x": 3, "y": 4}, "hasDiamond": true,
           "Movement": {"$type": "Kestro.SkyRondelEditor.Serialization.LinearMovementData, Skyrondel.Game", "frequency": 2}},
          {"Movement": {"$type": "Kestro.SkyRondelEditor.Serialization.ScalingData, Skyrondel.Game"}},
          {"Movement": {"$type": "Kestro.SkyRondelEditor.Serialization.RotationData", "Center": {"x": 1, "y": 2, "z": 3}}},
          {"ShapeId": 4}
        ],
        "Powerups": [{"Id": 3, "LocalPos": {"x": 10, "y": 20}}]
      }])").at(0);

    EXPECT_EQ(level->MaxMoves, 12); // matched ignoring case
    ASSERT_EQ(level->Elements.size(), 4u);
    const ElementData& first = level->Elements[0];
    EXPECT_EQ(first.AnchorOffset.x, 1.5f);
    EXPECT_EQ(first.LocalPos().y, 4.0f);
    EXPECT_TRUE(first.hasDiamond);
    auto linear = std::dynamic_pointer_cast<LinearMovementData>(first.Movement);
    ASSERT_TRUE(linear);
    EXPECT_EQ(linear->frequency, 2.0f);
    // The text sets no targetScale for either movement: a linear one defaults to 1 and a scaling
    // one, below, to 0, so the default depends on the class.
    EXPECT_EQ(linear->targetScale, 1.0f);
    auto scaling = std::dynamic_pointer_cast<ScalingData>(level->Elements[1].Movement);
    ASSERT_TRUE(scaling);
    EXPECT_EQ(scaling->targetScale, 0.0f);
    auto rotation = std::dynamic_pointer_cast<RotationData>(level->Elements[2].Movement);
    ASSERT_TRUE(rotation);
    EXPECT_EQ(rotation->Center.z, 3.0f);
    // An element without a Movement holds null, so code using it must check first.
    EXPECT_EQ(level->Elements[3].Movement, nullptr);
    ASSERT_EQ(level->Powerups.size(), 1u);
    EXPECT_EQ(level->Powerups[0]->TypeId, 3);
    EXPECT_EQ(level->Powerups[0]->LocalPos.y, 20.0f);
}

TEST(SheetRecordsTest, AMovementTypeOutsideTheFourFailsTheRead) {
    // Being a known class is not enough: the first and third names are real record types, but
    // neither is a movement. Accepting them would put an object of the wrong class behind the
    // Movement pointer.
    for (const char* type : {"Kestro.Skyrondel.Config.SkinDataTemplate, Skyrondel.Game", "System.Diagnostics.Process",
                             "Kestro.SkyRondelEditor.Serialization.ElementData"}) {
        const std::string text = std::string(R"([{"Elements": [{"Movement": {"$type": ")") + type + R"("}}]}])";
        EXPECT_THROW(ReadRows<LevelDataTemplate>(text), Engine::FormatException) << type;
    }
}

TEST(SheetRecordsTest, SkinIdComesFromTheLowerCaseMember) {
    // Member names otherwise match ignoring case, but here both spellings occur, and each value
    // must reach the member spelled exactly like it.
    auto skin = ReadRows<SkinDataTemplate>(R"([{"id": 7, "Id": 2, "cost": 50, "condition": "wins==3"}])").at(0);
    EXPECT_EQ(skin->id, 7);
    EXPECT_EQ(skin->Id(), 2);
    EXPECT_EQ(skin->condition, "wins==3");
}

TEST(SheetRecordsTest, ElementColoursByNameSetTheirSlot) {
    auto color = ReadRows<ColorTemplate>(R"([{"frame_top": [1, 2, 3], "Element_b3": [9, 8, 7]}])").at(0);
    EXPECT_EQ(color->frame_top, (std::vector<std::int32_t>{1, 2, 3}));
    ASSERT_EQ(color->colors.size(), 6u);
    // Element_b3 fills the last of the six slots, index 5, and the accessor below reads that same
    // slot instead of a copy of its own.
    EXPECT_EQ(color->colors[5], (std::vector<std::int32_t>{9, 8, 7}));
    EXPECT_EQ(color->Element_b3(), color->colors[5]);
}

TEST(SheetRecordsTest, WrittenRowsStartWithTheirTypeAndReadBack) {
    auto row = std::make_shared<LevelDataTemplate>();
    ElementData element;
    // Movement is a pointer to a base type, so the row reads back as RotationData only if the
    // writer also records the element's class.
    element.Movement = std::make_shared<RotationData>();
    row->Elements.push_back(element);
    const std::string text = ConfigManagerSerializer().Serialize(Engine::ToBox(std::vector<std::shared_ptr<LevelDataTemplate>>{row}));
    EXPECT_NE(text.find("\"$type\": \"Kestro.Skyrondel.Config.LevelDataTemplate, Skyrondel.Game\""), std::string::npos);
    auto reread = ReadRows<LevelDataTemplate>(text).at(0);
    EXPECT_TRUE(std::dynamic_pointer_cast<RotationData>(reread->Elements.at(0).Movement));
}

TEST(SheetRecordsTest, PowerupUidsAreDrawnOnceInAskingOrder) {
    PowerUpData first, second;
    // An id is drawn on the first call to Uid, not on construction, and then kept. The counter is
    // static, so the expected 1 holds only if nothing in the process has drawn an id before.
    EXPECT_EQ(first.Uid(), 1);
    EXPECT_EQ(second.Uid(), 2);
    EXPECT_EQ(first.Uid(), 1);
    // At the largest 32-bit value the next id drawn is 0 and does not overflow into the negatives.
    PowerUpData::idCounter = 2147483647;
    PowerUpData third;
    EXPECT_EQ(third.Uid(), 0);
}

TEST(SheetRecordsTest, OnlyALevelWithAnIdIsValid) {
    LevelData level;
    EXPECT_FALSE(level.IsValid());
    level.Id = 1;
    EXPECT_TRUE(level.IsValid());
    // SetCurrent stores a copy, so changing the local level to 2 afterwards leaves the current
    // level's id at 1.
    LevelData::SetCurrent(level);
    level.Id = 2;
    EXPECT_EQ(LevelData::Current().Id, 1);
}

} // namespace
