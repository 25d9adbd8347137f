/*
 * Checks how template text is filled in from placeholders, using small types registered with
 * reflection below. Set-up turns the attributed static members of container types into
 * placeholders, objects add theirs under a prefix, and Convert then looks up each "$name" it
 * finds. The placeholder table is shared by the whole process, so what one test registers stays
 * there for later tests. That is why the set-up test comes first and why the tests use distinct
 * placeholder names.
 */
#include <gtest/gtest.h>

#include "core/templating/TemplateAttributes.h"
#include "core/templating/TemplateParser.h"
#include "core/templating/TemplateVars.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

using namespace Kestro::Skyrondel::Utility::Templating;
using namespace Kestro::Skyrondel::Utility::Templating::Attributes;
using namespace Engine;

namespace {

// Static container whose getters cover the outcomes a placeholder can have: a plain value, an
// exception and an empty optional.
class Stats {
public:
    static int StarsPerRun() { return 12; }
    static int StarsPerRunChallenge() { return 34; }
    static int Level() { return 5; }
    // The message must reappear inside the failure that Convert reports for "$broken".
    static int Broken() { throw InvalidOperationException("no stats yet"); }
    // An empty optional is written as empty text, so "a$nothing." becomes "a.".
    static std::optional<int> Nothing() { return std::nullopt; }
    static int n;
    // Shares its name with a placeholder the first test registers by hand, which makes set-up run
    // into a duplicate.
    static int collide;
};
int Stats::n = 3;
int Stats::collide = 1;

// Not a container: its static variable is not registered.
class Loose {
public:
    static int loose;
};
int Loose::loose = 2;

// Object container: the value of name becomes the prefix, so a Skin named "gold" provides
// "gold_price".
class Skin {
public:
    std::string name;
    int Price() const { return price; }
    int price = 100;
};

// Has a variable but no prefix member, so it can be registered only when the caller supplies a
// prefix.
class NoPrefix {
public:
    int Value() const { return 1; }
};

class TwoPrefixes {
public:
    std::string a = "a";
    std::string b = "b";
};

// Returns the message of the Engine exception thrown by Convert, or a marker text that matches no
// expected message. Exceptions of other types pass through and fail the test.
std::string FailureOf(std::string_view text) {
    try {
        TemplateParser::Convert(text);
    } catch (const Engine::Exception& failure) {
        return failure.Message();
    }
    return "(no failure)";
}

} // namespace

ENGINE_REFLECT(Stats, "Tests.Templating.Stats", Engine::ModuleNames::Game) {
    type.Static()
        .ClassAttribute<TemplateContainerAttribute>()
        .StaticProperty("StarsPerRun", &Stats::StarsPerRun).With<TemplateVariableAttribute>("stars_each_run")
        .StaticProperty("StarsPerRunChallenge", &Stats::StarsPerRunChallenge)
        .With<TemplateVariableAttribute>("stars_each_run_challenge")
        .StaticProperty("Level", &Stats::Level).With<TemplateVariableAttribute>("level")
        .StaticProperty("Broken", &Stats::Broken).With<TemplateVariableAttribute>("broken")
        .StaticProperty("Nothing", &Stats::Nothing).With<TemplateVariableAttribute>("nothing")
        .StaticField("n", &Stats::n).With<TemplateVariableAttribute>("n")
        .StaticField("collide", &Stats::collide).With<TemplateVariableAttribute>("collide");
}
ENGINE_REFLECT(Loose, "Tests.Templating.Loose", Engine::ModuleNames::Game) {
    type.StaticField("loose", &Loose::loose).With<TemplateVariableAttribute>("loose");
}
ENGINE_REFLECT(Skin, "Tests.Templating.Skin", Engine::ModuleNames::Game) {
    type.Field("name", &Skin::name).With<TemplatePrefixProviderAttribute>()
        .Property("Price", &Skin::Price).With<TemplateVariableAttribute>("price");
}
ENGINE_REFLECT(NoPrefix, "Tests.Templating.NoPrefix", Engine::ModuleNames::Game) {
    type.Property("Value", &NoPrefix::Value).With<TemplateVariableAttribute>("value");
}
ENGINE_REFLECT(TwoPrefixes, "Tests.Templating.TwoPrefixes", Engine::ModuleNames::Game) {
    // The second provider is marked non-public and must still be counted, giving the "given:2" in
    // the expected message.
    type.Field("a", &TwoPrefixes::a).With<TemplatePrefixProviderAttribute>()
        .Field("b", &TwoPrefixes::b).NonPublic().With<TemplatePrefixProviderAttribute>();
}

// First in this file, so that set-up has not run yet when the whole program runs.
TEST(TemplateVarsTest, AFailedSetupIsTakenBackAndRunsAgain) {
    // Once set-up has succeeded the duplicate can no longer be provoked, for instance when the
    // tests run in another order.
    if (TemplateVars::IsSetup()) GTEST_SKIP() << "set-up already ran";
    // The reference is kept across the failing set-up, so the later checks look at the live table
    // and not at a copy.
    auto& placeholders = TemplateVars::permanentPlaceholders();
    TemplateVars::RegisterPermanentPlaceholder("collide", [] { return Box(0); });
    try {
        TemplateVars::Setup();
        FAIL() << "set-up must fail on the duplicate";
    } catch (const Engine::Exception& failure) {
        EXPECT_EQ(failure.Message(), "Duplicate Placeholder 'collide' registered");
    }
    EXPECT_FALSE(TemplateVars::IsSetup());
    EXPECT_FALSE(placeholders.contains("level")); // added before the failure, taken back

    // Without removing the hand-made entry the second set-up would meet the same duplicate.
    // Afterwards "$collide" reads Stats::collide, which is 1, and not the 0 of the lambda.
    placeholders.erase("collide");
    TemplateVars::Setup();
    EXPECT_TRUE(TemplateVars::IsSetup());
    EXPECT_EQ(TemplateParser::Convert("$collide $level"), "1 5");
}

TEST(TemplateParserTest, ReplacesPlaceholdersByCurrentValues) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // The longest name wins: "$stars_each_run_challenge" gives 34, not 12 followed by
    // "_challenge". An escaped dollar loses its backslash only in a text that also has a
    // placeholder, as in the fourth row; the first row comes back unchanged. A backslash directly
    // before a placeholder stays, and the placeholder is still replaced.
    const Case cases[] = {
        {"no placeholder, \\$ stays escaped", "no placeholder, \\$ stays escaped"},
        {"$stars_each_run_challenge", "34"},
        {"$stars_each_run stars", "12 stars"},
        {"\\$ 5 for $n", "$ 5 for 3"},
        {"\\$5", "(failure)"}, // a digit is a word character: "$5" is a placeholder
        {"\\$n", "\\3"},
        {"a$nothing.", "a."},
        {"cost: $ 5", "cost: $ 5"},
        {"é$level!", "é5!"},
        {"$n² each", "3² each"}, // a superscript digit is no word character
    };
    for (const auto& test : cases) {
        if (test.expected == "(failure)") EXPECT_THROW(TemplateParser::Convert(test.text), Engine::Exception) << test.text;
        else EXPECT_EQ(TemplateParser::Convert(test.text), test.expected) << test.text;
    }

    // A changed value must show in the next conversion, so nothing may be cached. The old value is
    // put back because the table above expects 3.
    Stats::n = 4;
    EXPECT_EQ(TemplateParser::Convert("$n"), "4");
    Stats::n = 3;
    EXPECT_FALSE(TemplateVars::permanentPlaceholders().contains("loose"));
}

TEST(TemplateParserTest, FailuresNameThePlaceholderAndTheTemplate) {
    // The range starts at the dollar sign and its end is exclusive: "$missing" has 8 characters,
    // hence 0 to 8.
    EXPECT_EQ(FailureOf("$missing"),
        "Variable with name 'missing' not found\nPlaceholder: 'missing' from 0 to 8\nTemplate: '$missing'");
    // Names are case-sensitive: "level" is registered, "Level" is not.
    EXPECT_EQ(FailureOf("Lvl $Level"),
        "Variable with name 'Level' not found\nPlaceholder: 'Level' from 4 to 10\nTemplate: 'Lvl $Level'");
    // Positions count UTF-16 units: "é" is one, the emoji two.
    EXPECT_EQ(FailureOf("é😀 $x"), "Variable with name 'x' not found\nPlaceholder: 'x' from 4 to 6\nTemplate: 'é😀 $x'");
    // The working placeholder in front shows that the position is that of the failing one: "$level
    // " takes 7 units, and "$broken" another 7, up to 14.
    EXPECT_EQ(FailureOf("$level $broken"),
        "The Getter for variable with name 'broken' threw an Exception\nno stats yet\n"
        "Placeholder: 'broken' from 7 to 14\nTemplate: '$level $broken'");

    // The return type must be spelled out, since a lambda that only throws would otherwise return
    // void. A getter registered by hand is reported by its exception type, unlike the reflected
    // getter above.
    TemplateVars::RegisterPermanentPlaceholder("raw_failure", []() -> Box { throw OverflowException("too big"); });
    try {
        TemplateParser::Convert("$raw_failure");
        FAIL();
    } catch (const Engine::Exception& failure) {
        EXPECT_EQ(failure.Message(), "An OverflowException occured while Converting a template\ntoo big\n"
                                     "Placeholder: 'raw_failure' from 0 to 12\nTemplate: '$raw_failure'");
        // Stops here on null, because the next line dereferences the inner exception.
        ASSERT_NE(failure.Inner(), nullptr);
        EXPECT_EQ(failure.Inner()->Message(), "too big");
    }
}

TEST(TemplateVarsTest, RegistersContainerObjectsUnderTheirPrefix) {
    auto gold = std::make_shared<Skin>();
    gold->name = "gold";
    TemplateVars::RegisterContainer(gold);
    EXPECT_EQ(TemplateParser::Convert("$gold_price"), "100");
    // The container is registered as a live object: changing its price afterwards changes the text
    // without registering again.
    gold->price = 150;
    EXPECT_EQ(TemplateParser::Convert("$gold_price"), "150");

    auto twin = std::make_shared<Skin>();
    twin->name = "gold";
    twin->price = 1;
    try {
        TemplateVars::RegisterContainer(twin);
        FAIL();
    } catch (const Engine::Exception& failure) {
        EXPECT_EQ(failure.Message(), "Duplicate Placeholder 'gold_price' registered");
    }
    // Still 150 and not the twin's 1, so a refused registration must not overwrite the existing
    // entry.
    EXPECT_EQ(TemplateParser::Convert("$gold_price"), "150"); // the first stays

    // An explicit prefix replaces the missing provider member, giving "given_value".
    TemplateVars::RegisterContainer(Box::FromShared(std::make_shared<NoPrefix>()), "given");
    EXPECT_EQ(TemplateParser::Convert("$given_value"), "1");
    try {
        TemplateVars::RegisterContainer(std::make_shared<NoPrefix>());
        FAIL();
    } catch (const Engine::Exception& failure) {
        EXPECT_EQ(failure.Message(), "No TemplatePrefixProviderAttribute found in Tests.Templating.NoPrefix");
    }
    try {
        TemplateVars::RegisterContainer(std::make_shared<TwoPrefixes>());
        FAIL();
    } catch (const Engine::Exception& failure) {
        EXPECT_EQ(failure.Message(),
            "Too many TemplatePrefixProviderAttribute in Tests.Templating.TwoPrefixes\ngiven:2\nexpected:1");
    }
}
