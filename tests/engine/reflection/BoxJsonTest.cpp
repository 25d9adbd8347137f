/*
 * Checks the conversion between boxed values and JSON in both directions. BoxToJson writes an
 * object through its registered members. BoxFromJson follows the type it is given, or the JSON's
 * own kinds when that type is null. The objects come from the shared fixtures, so the expected
 * keys depend on how those are registered.
 */
#include <gtest/gtest.h>

#include "ReflectionFixtures.h"
#include "engine/base/Exceptions.h"
#include "engine/reflection/BoxJson.h"
#include "engine/reflection/BoxTraits.h"

using namespace Engine;
using namespace ReflectionFixtures;
using Json = nlohmann::json;

TEST(BoxJsonTest, ObjectsRoundTripThroughTheirMembers) {
    auto original = std::make_shared<Sample>();
    original->count = -5;
    // Needs more than 32 bits, so a detour through int would change it.
    original->big = 1LL << 40;
    original->label = "héllo";
    original->color = Color::Red;
    original->items = {7, 8, 9};
    original->SetRatio(0.1);
    Json json = BoxToJson(Box::FromShared(original));
    EXPECT_EQ(json["color"], "Red");
    EXPECT_EQ(json["big"], 1LL << 40);
    // The fixture registers this member as non-public, which keeps it out of the JSON.
    EXPECT_FALSE(json.contains("secret"));
    EXPECT_FALSE(json.contains("Corners")); // read-only

    json.erase("fixed"); // init-only, cannot be set again
    // The erased key causes no error: a member may be absent from the JSON, whereas an unknown
    // name is refused.
    auto copy = BoxFromJson(json, TypeOf<Sample>()).As<std::shared_ptr<Sample>>();
    EXPECT_EQ(copy->count, -5);
    EXPECT_EQ(copy->big, 1LL << 40);
    EXPECT_EQ(copy->label, "héllo");
    EXPECT_EQ(copy->color, Color::Red);
    EXPECT_EQ(copy->items, (std::vector<int>{7, 8, 9}));
    EXPECT_EQ(copy->Ratio(), 0.1);
}

TEST(BoxJsonTest, ReadsExactKindsWithRangeChecks) {
    // The requested type decides the kind, even where the number would fit a smaller one.
    EXPECT_EQ(BoxFromJson(5, TypeOf<std::int64_t>()).GetKind(), Box::Kind::Int64);
    EXPECT_EQ(BoxFromJson(5, TypeOf<float>()), Box(5.0f));
    EXPECT_EQ(BoxFromJson(2, TypeOf<Color>()), Box::Enum(TypeOf<Color>(), 2));
    EXPECT_EQ(BoxFromJson("x", TypeOf<char16_t>()), Box(u'x'));
    EXPECT_TRUE(BoxFromJson(nullptr, TypeOf<Sample>()).IsNull());
    // Widened to double, 0.1f would print as 0.10000000149011612; the float's own short form is
    // kept.
    EXPECT_EQ(BoxToJson(Box(0.1f)).dump(), "0.1");

    EXPECT_THROW(BoxFromJson(300, TypeOf<std::uint8_t>()), OverflowException);
    EXPECT_THROW(BoxFromJson(-1, TypeOf<std::uint32_t>()), OverflowException);
    // A fraction is refused here, where BoxConversion would round it.
    EXPECT_THROW(BoxFromJson(1.5, TypeOf<std::int32_t>()), InvalidCastException);
    EXPECT_THROW(BoxFromJson("Blue", TypeOf<Color>()), ArgumentException);
    EXPECT_THROW(BoxFromJson(Json{{"nope", 1}}, TypeOf<Sample>()), MissingMemberException);
    EXPECT_THROW(BoxToJson(Box::EngineObject(std::make_shared<Target>())), NotSupportedException);
}

TEST(BoxJsonTest, UntypedValuesTakeTheirNaturalKinds) {
    // Without a type, whole numbers become Int32 if they fit. 5000000000 is above 2147483647, so
    // it becomes Int64.
    Box box = BoxFromJson(Json::parse(R"({"a": 1, "b": 5000000000, "c": 1.5, "d": [true, "t"]})"), nullptr);
    const auto& items = box.Get<DictionaryValue>().items;
    EXPECT_EQ(items.at("a").GetKind(), Box::Kind::Int32);
    EXPECT_EQ(items.at("b").GetKind(), Box::Kind::Int64);
    EXPECT_EQ(items.at("c").GetKind(), Box::Kind::Double);
    EXPECT_EQ(items.at("d"), Box::List({Box(true), Box("t")}));
    EXPECT_EQ(BoxToJson(box), Json::parse(R"({"a": 1, "b": 5000000000, "c": 1.5, "d": [true, "t"]})"));
}
