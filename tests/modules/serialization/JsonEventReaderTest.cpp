/*
 * Checks that reading JSON straight from text gives the same result as parsing it into a tree and
 * reading that. Small reflected classes provide the targets, with defaults and setters chosen so
 * that a different order of assignment changes the outcome. Both routes get the same text, type
 * and style, and their results are compared in written form, failures included. Further tests fix
 * the nesting limit and the order in which members are set.
 */
#include "modules/serialization/JsonEventReader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "engine/reflection/BoxTraits.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/reflection/TypeRegistry.h"
#include "modules/serialization/JsonTreeReader.h"

namespace EventReaderTesting {

// The virtual destructor makes the class polymorphic, which the dynamic cast to Circle in the last
// test needs.
class Shape {
public:
    virtual ~Shape() = default;
    std::int32_t Size = 0;
    std::string Name;
};

class Circle : public Shape {
public:
    float Radius = 0;
};

// A record held by value. Its default Y is not zero, so a value read into a field that
// held another shows whether it started afresh.
struct Point {
    float X = 0;
    float Y = 7;
};

// Its property's setter reads a field that sorts after it, so the order members are set in
// shows.
class Tally {
public:
    std::int32_t Base = 0;
    std::int32_t Total = 0;
    // A constant getter, so the effect of the setter shows only in Total.
    std::int32_t Add() const { return 0; }
    // For {"Base": 2, "Add": 3}, key order calls this while Base is still 0, so Total becomes 3;
    // text order would give 5.
    void SetAdd(std::int32_t value) { Total = Base + value; }
};

// As Tally, but its property's name sorts after the field it reads, so that field is written
// as it comes; a key naming the property in other letter case sorts before the field.
class LowerTally {
public:
    std::int32_t Base = 0;
    std::int32_t Total = 0;
    std::int32_t add() const { return 0; }
    // The key "Add" sorts before "Base" and gives Total 3 from Base 2 and value 3, whereas "add"
    // would sort after it and give 5.
    void SetAdd(std::int32_t value) { Total = Base + value; }
};

class Holder {
public:
    Tally Count;
    LowerTally Lower;
    std::shared_ptr<Shape> Item;
    std::vector<std::int32_t> Numbers;
    std::vector<Point> Path;
    std::int32_t Size = 0;
    // These values differ from Point's own defaults of 0 and 7. After reading {"X": 3}, a Y of 7
    // means a fresh record and a Y of 2 means the held one was updated.
    Point Where{1, 2};
};

} // namespace EventReaderTesting

// The registered name is what "$type" must spell in the texts below, since the style looks types
// up by it.
ENGINE_REFLECT(EventReaderTesting::Shape, "EventReaderTesting.Shape", Engine::ModuleNames::Modules) {
    type.Field("Size", &EventReaderTesting::Shape::Size).Field("Name", &EventReaderTesting::Shape::Name);
}
ENGINE_REFLECT(EventReaderTesting::Circle, "EventReaderTesting.Circle", Engine::ModuleNames::Modules) {
    // Naming the base lets Circle pass the assignability check for a Shape member and brings in
    // Size and Name.
    type.Base<EventReaderTesting::Shape>().Field("Radius", &EventReaderTesting::Circle::Radius);
}
ENGINE_REFLECT(EventReaderTesting::Point, "EventReaderTesting.Point", Engine::ModuleNames::Modules) {
    // Marks the type as a value, in contrast to the classes around it.
    type.Struct().Field("X", &EventReaderTesting::Point::X).Field("Y", &EventReaderTesting::Point::Y);
}
ENGINE_REFLECT(EventReaderTesting::LowerTally, "EventReaderTesting.LowerTally", Engine::ModuleNames::Modules) {
    type.Field("Base", &EventReaderTesting::LowerTally::Base)
        .Field("Total", &EventReaderTesting::LowerTally::Total)
        .Property("add", &EventReaderTesting::LowerTally::add, &EventReaderTesting::LowerTally::SetAdd);
}
ENGINE_REFLECT(EventReaderTesting::Tally, "EventReaderTesting.Tally", Engine::ModuleNames::Modules) {
    type.Field("Base", &EventReaderTesting::Tally::Base)
        .Field("Total", &EventReaderTesting::Tally::Total)
        .Property("Add", &EventReaderTesting::Tally::Add, &EventReaderTesting::Tally::SetAdd);
}
ENGINE_REFLECT(EventReaderTesting::Holder, "EventReaderTesting.Holder", Engine::ModuleNames::Modules) {
    type.Field("Count", &EventReaderTesting::Holder::Count)
        .Field("Lower", &EventReaderTesting::Holder::Lower)
        .Field("Item", &EventReaderTesting::Holder::Item)
        .Field("Numbers", &EventReaderTesting::Holder::Numbers)
        .Field("Path", &EventReaderTesting::Holder::Path)
        .Field("Size", &EventReaderTesting::Holder::Size)
        .Field("Where", &EventReaderTesting::Holder::Where);
}

namespace {

using Engine::Box;
using Kestro::Modules::Serialization::JsonEventReader;
using Kestro::Modules::Serialization::JsonStyle;
using Kestro::Modules::Serialization::JsonTreeReader;
using Kestro::Modules::Serialization::ReflectedJson;

// Typed style lets the text choose a class through "$type", so the resolver limits that choice to
// registered types that fit the declared member.
JsonStyle ShapeStyle() {
    JsonStyle style = JsonStyle::Typed();
    style.resolveType = [](std::string_view name, const Engine::TypeInfo* declared) {
        const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Find(name);
        // For Item, declared as Shape, Circle passes while Holder is refused although it is
        // registered. Unknown and unfitting names give the same message.
        if (!type || !type->IsAssignableTo(declared)) throw Engine::FormatException("No shape '" + std::string(name) + "'.");
        return type;
    };
    return style;
}

// The read's written form, or the kind and text of what it threw.
template <class Read>
std::string Outcome(Read read, const JsonStyle& style) {
    // Turning success and failure alike into text lets one string comparison cover both. The
    // exception's type name is included, so equal messages from different exception classes still
    // count as a difference.
    try {
        // Writing happens inside the try as well, so a value that can be read but not written also
        // yields an outcome.
        return ReflectedJson::Write(read(), style);
    } catch (const std::exception& failure) {
        return std::string(typeid(failure).name()) + ": " + failure.what();
    }
}

// Nested(2) gives [[1]], so the depth is the number of brackets on each side.
std::string Nested(int depth) { return std::string(depth, '[') + "1" + std::string(depth, ']'); }

TEST(JsonEventReaderTest, ReadsWhatTheParsedTreeReads) {
    // No expected values are listed, because the tree route supplies them: a new case needs only
    // its text. What matters is input where a reader working from left to right could differ, such
    // as a late "$type", a repeated key or an error after a value was already converted.
    const std::string texts[] = {
        R"({"Item": {"$type": "EventReaderTesting.Circle", "Radius": 2, "Size": 3}, "Numbers": [1, -2, 3]})",
        R"({"Item": {"Size": 3, "$type": "EventReaderTesting.Circle", "Radius": 2.5}})",   // "$type" not first
        R"({"Item": {}, "Size": 1})",
        R"({"Item": null, "Numbers": []})",
        R"({"Item": {"$type": "EventReaderTesting.Holder"}})",                                 // refused class
        R"({"Item": {"$type": 5}})",
        R"({"size": 1, "Size": 2, "SIZE": 3})",                                                // folded names
        R"({"Size": 1, "Size": 2})",
        R"({"Numbers": 1, "Numbers": []})",                                                    // repeated keys: the last wins
        R"({"Numbers": [], "Numbers": 1})",
        R"({"Item": {"$type": "EventReaderTesting.Circle", "$type": "EventReaderTesting.Shape", "Radius": 2}})",
        R"({"Item": {"$type": "EventReaderTesting.Shape", "$type": "EventReaderTesting.Circle", "Radius": 2}})",
        R"({"Item": {"$type": "EventReaderTesting.Holder", "$type": "EventReaderTesting.Circle"}})",
        R"([{"Size": "x", "Size": 1}])",
        R"({"Other": {"a": [1, {"b": "\u00e9"}], "$type": "x"}, "Size": 5, "numbers": [7]})", // skipped members
        R"({"Item": {"$type": "EventReaderTesting.Circle", "Name": "caf\u00e9 \"x\" \/ \t"}})",
        "{\"Item\": {\"Name\": \"caf\xC3\xA9\"}}",
        "{\"Item\": {\"Name\": \"\xFF\"}}",                                                    // not UTF-8
        "{\"Item\": {\"Name\": \"\xED\xA0\x80\"}}",                                            // a surrogate
        "\xEF\xBB\xBF{\"Size\": 4}",
        R"({"Numbers": [1.5]})",
        R"({"Numbers": [18446744073709551616, 1]})",
        R"({"Numbers": [-9223372036854775809]})",
        R"({"Size": 1e400})",
        R"({"Size": -0, "Numbers": [0, 1E2]})",
        R"({"Size": 2147483647, "Numbers": [-2147483648, 999999999999999999]})",           // the int32 edges
        R"({"Size": 2147483648})",
        R"({"Numbers": [-2147483649]})",
        R"({"Item": {"$type": "EventReaderTesting.Circle", "Radius": -3, "Name": true}})",
        R"({"Size": "x"})",
        R"({"Where": {"X": 3}, "Path": [{"Y": 1}, {}, {"X": 2, "Y": 3}]})",                  // records by value
        R"({"Where": {"X": 1, "X": 2}, "Path": [{"y": 1, "Y": 2}]})",
        R"({"where": {"X": 1}, "Where": {"Y": 2}})",
        R"({"Path": [{"X": 1}, null]})",
        R"({"Path": [1]})",
        R"({"Path": null, "Where": null})",
        R"({"Where": [1]})",
        R"({"Where": {"X": "x"}})",
        R"({"Count": {"Total": 9, "Base": 2, "Add": 3}})",                                    // a setter that reads a field
        R"({"Count": {"Base": 2, "Add": 3}})",
        R"({"Lower": {"Base": 2, "Add": 3}})",                                                // a folded key sorts apart
        R"({"Size": "x", "Numbers": [1,})",                                                    // syntax beats conversion
        R"({"Size": 1} x)",
        R"({"Size": 01})",
        R"({"Size": [1]})",
        R"([{"Size": 1}])",
        "",
        "{\"Size\": 2, \"Other\": " + Nested(400) + "}",                                       // deeper than the quick parser goes
    };
    const JsonStyle style = ShapeStyle();
    const Engine::TypeInfo* type = Engine::TypeOf<EventReaderTesting::Holder>();
    for (const std::string& text : texts) {
        const std::string viaTree = Outcome(
            [&] {
                nlohmann::json tree;
                // A parse failure is rethrown with the type and prefix the direct reader uses;
                // otherwise the outcomes for invalid JSON could not match.
                try {
                    // The tree keeps its keys sorted and one value for each, so it settles the
                    // order and the repeats that the direct reader must reproduce.
                    tree = nlohmann::json::parse(text);
                } catch (const nlohmann::json::exception& error) {
                    throw Engine::FormatException(std::string("The text is not valid JSON: ") + error.what());
                }
                return JsonTreeReader(style).Value(tree, type);
            },
            style);
        // The text is added to the message because the loop goes on after a mismatch and the
        // failing case must be recognisable.
        EXPECT_EQ(Outcome([&] { return JsonEventReader::Read(text, type, style); }, style), viaTree) << text;
    }
}

TEST(JsonEventReaderTest, TextNestedTooDeeplyIsRefusedAsNotJson) {
    const JsonStyle style = JsonStyle::Plain();
    const Engine::TypeInfo* type = Engine::TypeOf<EventReaderTesting::Holder>();
    // The 500 arrays and the object around them make 501 levels, within the limit of 512, even
    // though "Other" matches no member and is skipped.
    EXPECT_NO_THROW(JsonEventReader::Read("{\"Other\": " + Nested(500) + "}", type, style));
    // Depth this great must end in an ordinary exception; a parser that recursed once for each
    // level could exhaust the stack.
    EXPECT_THROW(JsonEventReader::Read("{\"Other\": " + Nested(100000) + "}", type, style), Engine::FormatException);
    // The depth is judged before the syntax.
    try {
        // The text is both too deep and never closed, so the message shows which check came first.
        JsonEventReader::Read("{\"Other\": " + std::string(600, '['), type, style);
        ADD_FAILURE() << "read an unfinished text";
    } catch (const Engine::FormatException& failure) {
        EXPECT_STREQ(failure.what(), "The text nests deeper than 512 levels");
    }
    // Brackets inside strings are text.
    EXPECT_NO_THROW(JsonEventReader::Read("{\"Name\": \"" + std::string(1000, '[') + "\\\"\"}", type, style));
}

TEST(JsonEventReaderTest, FoldedAndRepeatedNamesSetTheMemberInKeyOrder) {
    const JsonStyle style = ShapeStyle();
    auto read = [&](const std::string& text) {
        return JsonEventReader::Read(text, Engine::TypeOf<EventReaderTesting::Holder>(), style).As<EventReaderTesting::Holder>();
    };
    // "Size" sorts before "size": the folded match is set last.
    EXPECT_EQ(read(R"({"size": 1, "Size": 2})").Size, 1);
    // Identical keys cannot be told apart by sorting, so the last one in the text wins.
    EXPECT_EQ(read(R"({"Size": 1, "Size": 2})").Size, 2);
    auto circle = std::dynamic_pointer_cast<EventReaderTesting::Circle>(
        read(R"({"Item": {"name": "c", "$type": "EventReaderTesting.Circle", "RADIUS": 4}})").Item);
    // The cast gives null if a plain Shape was built, so this proves that "$type" took effect
    // although "name" came before it. It also guards the reads that follow.
    ASSERT_TRUE(circle);
    // Only Circle has this member, so "RADIUS" can be matched only once the class is known, and
    // then without regard to letter case.
    EXPECT_EQ(circle->Radius, 4.0f);
    EXPECT_EQ(circle->Name, "c");
}

} // namespace
