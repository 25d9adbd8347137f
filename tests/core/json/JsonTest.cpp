/*
 * Decodes and encodes JSON and reads values through three containers with different strictness.
 * JsonObject and JsonArray getters mostly fall back to zero, false or empty text on a mismatch,
 * while JsonTable throws when a kind does not fit or a number overflows. Values keep the kind they
 * were parsed with, integer or double, and the conversions depend on that. Nested containers are
 * held by shared pointers, so a getter returns the stored container itself.
 */
#include "core/json/Json.h"

#include "engine/base/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using namespace JsonWorkaround;

// The result of Get is dereferenced unchecked, so the text must decode to an object. Copying the
// shared pointer keeps the object alive after the temporary value is gone.
std::shared_ptr<JsonObject> Object(const std::string& json) { return *Json::Decode(json).Get<std::shared_ptr<JsonObject>>(); }
std::shared_ptr<JsonArray> Array(const std::string& json) { return *Json::Decode(json).Get<std::shared_ptr<JsonArray>>(); }

TEST(Json, NumbersKeepTheirKindAndOnlyContainersDecode) {
    const auto list = Array("[1,2]");
    ASSERT_EQ(list->size(), 2u);
    EXPECT_TRUE((*list)[0].Is<std::int64_t>());
    // Decode gives none for a bare number, while the lower-case decode accepts any JSON value.
    EXPECT_TRUE(Json::Decode("5").IsNone());
    EXPECT_TRUE(Json::decode("5").Is<std::int64_t>());
    // A fraction or an exponent makes a double even when the value is whole, and so does an
    // integer too large for 64 signed bits: 9223372036854775808 is one past the maximum.
    for (const char* floating : {"5.0", "5e0", "1E+2", "18446744073709551616", "9223372036854775808"})
        EXPECT_TRUE(Json::decode(floating).Is<double>()) << floating;
    EXPECT_EQ(*Json::decode("-9223372036854775808").Get<std::int64_t>(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(Json::DecodeString("\"hi\""), "hi");
    EXPECT_EQ(Json::DecodeString("3"), std::nullopt);
}

TEST(Json, DecodeDoubleAndBoolWantExactlyThatKind) {
    EXPECT_EQ(Json::DecodeDouble("5.0"), 5.0);
    // A whole number is parsed as an integer and is not widened, so "5" fails where "5.0" passes.
    // Malformed text ends in the same exception as a wrong kind.
    EXPECT_THROW(Json::DecodeDouble("5"), Engine::FormatException);
    EXPECT_THROW(Json::DecodeDouble("null"), Engine::FormatException);
    EXPECT_THROW(Json::DecodeDouble("{oops"), Engine::FormatException);
    EXPECT_TRUE(Json::DecodeBool("true"));
    EXPECT_THROW(Json::DecodeBool("1"), Engine::FormatException);
}

TEST(Json, MalformedDeepAndDuplicatedInput) {
    EXPECT_TRUE(Json::decode("{\"a\":").IsNone());
    EXPECT_TRUE(Json::decode("[1] trailing").IsNone());
    // Nesting is allowed to a depth of 512; one level more gives none, just as malformed text
    // does.
    EXPECT_FALSE(Json::decode(std::string(512, '[') + std::string(512, ']')).IsNone());
    EXPECT_TRUE(Json::decode(std::string(513, '[') + std::string(513, ']')).IsNone());
    // A repeated key in parsed text is not an error, and the later value wins. SetValue, in
    // contrast, throws on a key that is already there.
    EXPECT_EQ(Object("{\"a\":1,\"a\":2}")->GetInt("a"), 2);
}

TEST(Json, EncodeWritesCompactJsonAndRefusesNonFiniteNumbers) {
    JsonObject object;
    // SetValue takes the value first and the key second. Encoding keeps the order of insertion,
    // which the expected text relies on.
    object.SetValue(std::string("x\"y"), "text");
    object.SetValue(std::make_shared<JsonArray>(JsonArray{JsonValue(1), JsonValue(true), JsonValue()}), "list");
    object.SetValue(2.5, "number");
    EXPECT_EQ(Json::Encode(object), R"({"text":"x\"y","list":[1,true,null],"number":2.5})");
    EXPECT_THROW(object.SetValue(1, "text"), Engine::ArgumentException);
    EXPECT_EQ(Json::Encode(std::string("a\nb")), "\"a\\nb\"");
    for (double bad : {std::nan(""), std::numeric_limits<double>::infinity()})
        EXPECT_THROW(Json::Encode(bad), Engine::ArgumentException);
}

TEST(JsonObject, GettersConvertTheTextForm) {
    const auto object = Object(R"({"whole":12,"half":12.5,"text":"12","big":1e12,"yes":true,"one":"1",
        "word":"true","none":null,"inner":{"k":1},"list":[3]})");
    struct IntCase { const char* field; int expected; };
    // Numeric text counts as a number, and 12.5 is cut to 12. 1e12 does not fit 32 bits and gives
    // 0 instead of wrapping, the same answer as for an absent field.
    for (IntCase c : {IntCase{"whole", 12}, IntCase{"half", 12}, IntCase{"text", 12}, IntCase{"big", 0},
                      IntCase{"none", 0}, IntCase{"absent", 0}, IntCase{"yes", 0}, IntCase{"inner", 0}})
        EXPECT_EQ(object->GetInt(c.field), c.expected) << c.field;
    struct BoolCase { const char* field; bool expected; };
    for (BoolCase c : {BoolCase{"yes", true}, BoolCase{"one", true}, BoolCase{"word", true}, BoolCase{"whole", false},
                       BoolCase{"absent", false}})
        EXPECT_EQ(object->GetBool(c.field), c.expected) << c.field;
    EXPECT_EQ(object->GetDouble("half"), 12.5);
    EXPECT_EQ(object->GetDouble("yes"), 0.0);
    // Booleans turn into text with a capital letter, unlike the lower-case form in encoded JSON.
    EXPECT_EQ(object->GetString("yes"), "True");
    EXPECT_EQ(object->GetString("inner"), R"({"k":1})");
    EXPECT_EQ(object->GetString("none"), "");
    EXPECT_EQ(object->GetObject("inner")->GetInt("k"), 1);
    // A field of the wrong kind gives null, but an absent one throws, so callers of GetObject have
    // two failures to handle.
    EXPECT_EQ(object->GetObject("list"), nullptr);
    EXPECT_EQ(object->GetArray("list")->size(), 1u);
    EXPECT_THROW(object->GetObject("absent"), Engine::KeyNotFoundException);
    // A field holding null is still present, though its string form is empty.
    EXPECT_TRUE(object->Contains("none"));
    EXPECT_EQ(object->ToObject(), object);
    EXPECT_EQ(object->ToArray(), nullptr);
}

TEST(JsonObject, FallbackReadingOfNonFiniteOrHugeNumbersGivesZero) {
    JsonObject object;
    object.SetValue(std::string("NaN"), "nan");
    object.SetValue(std::string("1e12"), "big");
    // The fraction is dropped before the range matters: -2147483648.9 becomes -2147483648, the
    // lowest 32-bit value, and not 0.
    object.SetValue(std::string("-2147483648.9"), "low");
    EXPECT_EQ(object.GetInt("nan"), 0);
    EXPECT_EQ(object.GetInt("big"), 0);
    EXPECT_EQ(object.GetInt("low"), std::numeric_limits<std::int32_t>::min());
}

TEST(JsonArray, GettersByIndex) {
    const auto list = Array(R"(["12",12.5,true,"1",{"a":1},[2],null])");
    EXPECT_EQ(list->GetInt(0), 12);
    // Arrays are stricter than objects here: GetInt on 12.5 gives 0, where the object getter above
    // gave 12.
    EXPECT_EQ(list->GetInt(1), 0);
    EXPECT_EQ(list->GetInt(9), 0);
    EXPECT_EQ(list->GetDouble(1), 12.5);
    EXPECT_EQ(list->GetBool(2), true);
    EXPECT_EQ(list->GetBool(3), true);
    // Negative indices and those past the end give the default value instead of throwing.
    EXPECT_EQ(list->GetBool(-1), false);
    EXPECT_EQ(list->GetString(6), "");
    EXPECT_EQ(list->GetString(9), "");
    EXPECT_EQ(list->GetObject(4)->GetInt("a"), 1);
    EXPECT_EQ(list->GetObject(5), nullptr);
    EXPECT_EQ(list->GetArray(5)->GetInt(0), 2);
    EXPECT_EQ(list->ToArray(), list);
}

TEST(JsonTable, ChecksKindsAndConvertsByKey) {
    JsonTable table;
    auto inner = std::make_shared<JsonTable>();
    inner->Put("n", 1);
    table.Put("table", inner);
    table.Put("list", std::make_shared<JsonArray>(JsonArray{JsonValue(1)}));
    table.Put("object", Object(R"({"a":[1]})"));
    table.Put("none", JsonValue());
    table.Put("small", 7);
    table.Put("long", std::int64_t{1} << 40);
    table.Put("half", 2.5);
    table.Put("text", "42");
    table.Put("flag", true);

    EXPECT_EQ(table.GetSubtable("table"), inner);
    // A stored null is accepted as an absent subtable, while any other kind, such as the list
    // below, is a cast error.
    EXPECT_EQ(table.GetSubtable("none"), nullptr);
    EXPECT_THROW(table.GetSubtable("list"), Engine::InvalidCastException);
    EXPECT_EQ(table.ToArray("list")->size(), 1u);
    EXPECT_THROW(table.ToArray("text"), Engine::InvalidCastException);
    EXPECT_TRUE(table.IsArray("list"));
    EXPECT_TRUE(table.IsTable("table"));
    EXPECT_FALSE(table.IsTable("none"));
    // Caught by hand because the message is checked too: it must name the missing key.
    try {
        table.IsArray("absent");
        FAIL() << "no error";
    } catch (const Engine::KeyNotFoundException& error) {
        EXPECT_NE(error.Message().find("'absent'"), std::string::npos) << error.Message();
    }

    struct JsonCase { const char* key; const char* json; };
    // A JsonArray stored directly gives empty text, although the array inside the JsonObject is
    // written out in full.
    for (JsonCase c : {JsonCase{"object", R"({"a":[1]})"}, JsonCase{"text", "\"42\""}, JsonCase{"flag", "true"},
                       JsonCase{"small", "7"}, JsonCase{"long", "1099511627776"}, JsonCase{"half", "2.5"},
                       JsonCase{"none", ""}, JsonCase{"list", ""}})
        EXPECT_EQ(table.ToJson(c.key), c.json) << c.key;
    EXPECT_EQ(Json::Decode(table.ToJson()).Get<std::shared_ptr<JsonObject>>()->get()->GetObject("table")->GetInt("n"), 1);

    // 2.5 lies midway between 2 and 3 and goes to the even one, unlike JsonObject's GetInt, which
    // truncates.
    EXPECT_EQ(table.ToInt("half"), 2) << "half to even";
    EXPECT_EQ(table.ToInt("text"), 42);
    EXPECT_EQ(table.ToInt("flag"), 1);
    EXPECT_EQ(table.ToInt("none"), 0);
    // 2 to the 40th is beyond a 32-bit integer, and the table reports that instead of falling back
    // to 0.
    EXPECT_THROW(table.ToInt("long"), Engine::OverflowException);
    EXPECT_THROW(table.ToInt("list"), Engine::InvalidCastException);
    EXPECT_EQ(table.ToDouble("text"), 42.0);
    EXPECT_TRUE(table.ToBoolean("flag"));
    EXPECT_THROW(table.ToBoolean("text"), Engine::FormatException);
    EXPECT_EQ(table.ToString("flag"), "True");
    EXPECT_EQ(table.ToString("none"), "");
    // Without a key the table itself would be converted, which has no scalar form.
    EXPECT_THROW(table.ToInt(), Engine::InvalidCastException);
    EXPECT_THROW(table.ToDouble(), Engine::InvalidCastException);
    EXPECT_THROW(table.ToBoolean(), Engine::InvalidCastException);
}

} // namespace
