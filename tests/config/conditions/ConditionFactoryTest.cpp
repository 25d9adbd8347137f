/*
 * Parses condition texts with ConditionFactory and evaluates them against variables in the shared
 * ConfigVariableContainer. A text becomes either a comparison of one variable with one literal or
 * a constant; a ConditionCombination joins several conditions with Or, And or Xor. The tests fix
 * the accepted spellings, the normalised text form, the error messages and the rule that both
 * sides must be of the same kind. The fixture creates the variables first, because evaluation
 * looks them up by name.
 */
#include "config/conditions/ConditionFactory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "config/conditions/ConditionCombination.h"
#include "config/conditions/SimpleCondition.h"
#include "config/variables/ConfigVariable.h"
#include "config/variables/ConfigVariableContainer.h"
#include "engine/base/Exceptions.h"
#include "engine/base/WhiteSpace.h"

namespace {

using namespace Kestro::Skyrondel::Utility::ConfigInstructions;
using namespace Kestro::Skyrondel::Utility::ConfigInstructions::Conditions;
using ConfigHelpers::ConfigVariable;
using ConfigHelpers::ConfigVariableContainer;
using Engine::Box;

class ConditionFactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The default text decides the kind: "0" makes an int32 variable and "1.0" a float one,
        // which the tests on kinds rely on.
        levelsFinished = ConfigVariable::Create("levels_finished", "", "0");
        skinScale = ConfigVariable::Create("skin_scale_multiplier", "", "1.0");
    }
    // Parses anew on each call, and lets errors from parsing and from evaluating through alike.
    bool Holds(const std::string& text) { return ConditionFactory::ParseCondition(text)->Evaluate(values()); }
    static IInstructionValueProvider& values() { return ConfigVariableContainer::Instance(); }

    std::shared_ptr<ConfigVariable> levelsFinished;
    std::shared_ptr<ConfigVariable> skinScale;
};

TEST_F(ConditionFactoryTest, ComparisonsInEitherOrder) {
    const struct {
        const char* text;
        std::int32_t value;
        bool holds;
    } cases[] = {
        {"levels_finished>=10", 10, true},        {"levels_finished>=10", 11, true},
        {"levels_finished>=10", 9, false},        {" levels_finished  >= \t10 ", 10, true},
        {"levels_finished >= 10", 9, false},      {"10 <= levels_finished", 10, true},
        {"10 <= levels_finished", 9, false},      {"10 > levels_finished", 9, true},
        {"10 > levels_finished", 10, false},      {"levels_finished == 10", 10, true},
        {"levels_finished == 10", 9, false},      {"levels_finished == 10", 11, false},
        {"levels_finished < 10", 9, true},        {"levels_finished < 10", 10, false},
        {"levels_finished > 10", 11, true},       {"levels_finished <= 10", 10, true},
        {"levels_finished > -1", 0, true},
    };
    // The value is set before each evaluation, so the order of the cases does not matter.
    for (const auto& c : cases) {
        levelsFinished->SetValue(Box(c.value));
        EXPECT_EQ(Holds(c.text), c.holds) << c.text << " at " << c.value;
    }
}

// A literal written first is moved to the right and the operator mirrored: "10 <= levels_finished"
// turns into levels_finished>=10. Equality is written with a single sign.
TEST_F(ConditionFactoryTest, TextFormIsCompactAndNamesTheVariableFirst) {
    const struct {
        const char* text;
        const char* form;
    } cases[] = {
        {"levels_finished >= 10", "levels_finished>=10"},
        {"10 <= levels_finished", "levels_finished>=10"},
        {"levels_finished == 10", "levels_finished=10"},
        {"10 > levels_finished", "levels_finished<10"},
        {"skin_scale_multiplier < 1.5", "skin_scale_multiplier<1.5"},
    };
    for (const auto& c : cases) EXPECT_EQ(ConditionFactory::ParseCondition(c.text)->ToString(), c.form) << c.text;
    // The mirroring takes place in the parsed object and not just in its text: "3 <
    // levels_finished" is stored as Greater with the int32 target 3.
    const auto condition = std::dynamic_pointer_cast<const SimpleCondition>(ConditionFactory::ParseCondition("3 < levels_finished"));
    ASSERT_NE(condition, nullptr);
    EXPECT_EQ(condition->Variable(), "levels_finished");
    EXPECT_EQ(condition->Comparison(), Comparison::Greater);
    EXPECT_EQ(condition->TargetValue(), Box(std::int32_t(3)));
}

// A true or false anywhere in the text replaces the whole comparison. "always_crush_through ==
// false" is therefore a constant false and does not ask whether the variable is false.
TEST_F(ConditionFactoryTest, AnyTrueOrFalseMakesAConstant) {
    const struct {
        const char* text;
        bool value;
    } cases[] = {
        {" true ", true},
        {"\tfalse", false},
        {"start_level_with_timestop == true", true}, // no such variable is needed
        {"always_crush_through == false", false},
        {"false or true", false}, // the first word wins
    };
    for (const auto& c : cases) {
        const auto condition = ConditionFactory::ParseCondition(c.text);
        EXPECT_EQ(condition->Evaluate(values()), c.value) << c.text;
        EXPECT_EQ(condition->ToString(), c.value ? "True" : "False") << c.text;
    }
}

TEST_F(ConditionFactoryTest, BadConditionsFail) {
    // The message quotes the text after trimming, so the blank case ends right after "condition ".
    // The last case has a non-ASCII letter in its name, given as its two UTF-8 bytes.
    for (const char* text : {"levels_finished => 10", "levels_finished != 10", "levels_finished", " ",
                             "levels finished >= 10", "n\xC3\xA9vel >= 1"}) {
        try {
            ConditionFactory::ParseCondition(text);
            // Records the failure without leaving the test, so the remaining texts are still
            // tried.
            ADD_FAILURE() << "parsed: " << text;
        } catch (const Engine::Exception& error) {
            EXPECT_EQ(error.Message(), "Failed to parse condition " + std::string(Engine::TrimWhiteSpace(text)));
        }
    }
    // Two names or two literals: no variable to compare, and no message of its own.
    for (const char* text : {"a == b", "5 == 6"}) {
        try {
            ConditionFactory::ParseCondition(text);
            ADD_FAILURE() << "parsed: " << text;
        } catch (const Engine::Exception& error) {
            EXPECT_EQ(error.Message(), "") << text;
        }
    }
}

TEST_F(ConditionFactoryTest, KindsMustMatchWithoutConversion) {
    try {
        Holds("levels_finished > 1.5");
        FAIL() << "an int variable was compared with a float";
    } catch (const Engine::MissingMemberException& error) {
        // The message names the variable's kind first and the literal's second.
        EXPECT_EQ(error.Message(), "Conversion from int32 to float does not exist");
    }
    skinScale->SetValue(Box(1.5f));
    EXPECT_TRUE(Holds("skin_scale_multiplier > 1.2"));
    EXPECT_FALSE(Holds("skin_scale_multiplier < 1.2"));
    // The variable still holds 1.5, whose text does not read as an integer, so an integer literal
    // cannot be compared with it. With a whole value the same kind of comparison succeeds, as the
    // next test shows.
    EXPECT_THROW(Holds("skin_scale_multiplier > 1"), Engine::MissingMemberException);
}

// A float's text form drops the separator of whole values; against a float literal it is
// compared as a float anyway.
TEST_F(ConditionFactoryTest, WholeAndLargeFloatsCompareAsFloats) {
    skinScale->SetValue(Box(2.0f));
    EXPECT_TRUE(Holds("skin_scale_multiplier > 1.5"));
    EXPECT_TRUE(Holds("skin_scale_multiplier == 2.0"));
    skinScale->SetValue(Box(1e20f)); // text form "1E+20"
    EXPECT_TRUE(Holds("skin_scale_multiplier >= 1.5"));
    // Against an integer literal the text form still decides: a whole float reads as one.
    skinScale->SetValue(Box(2.0f));
    // The text form of 2.0f is "2", so both sides are compared as integers here.
    EXPECT_TRUE(Holds("skin_scale_multiplier == 2"));
    EXPECT_FALSE(Holds("skin_scale_multiplier > 2"));
}

// Counts its evaluations, so short-circuiting shows.
class ProbeCondition : public Condition {
public:
    explicit ProbeCondition(bool value) : value(value) {}
    // The const method still has to count its calls, hence the mutable counter.
    bool Evaluate(IInstructionValueProvider&) const override {
        ++evaluations;
        return value;
    }
    std::string ToString() const override { return "probe"; }
    bool value;
    mutable int evaluations = 0;
};

TEST_F(ConditionFactoryTest, CombinationsStopWhereTheAnswerIsKnown) {
    // Or stops at the first true and And at the first false: true, false, true under And evaluates
    // 2. Xor can never stop early, as each value may flip the result: three trues give true, then
    // false, then true.
    const struct {
        BoolCombination combination;
        bool first, second, third;
        bool result;
        int evaluated; // sub-conditions evaluated
    } cases[] = {
        {BoolCombination::Or, true, false, false, true, 1},    {BoolCombination::Or, false, false, true, true, 3},
        {BoolCombination::Or, false, false, false, false, 3},  {BoolCombination::And, true, false, true, false, 2},
        {BoolCombination::And, true, true, true, true, 3},     {BoolCombination::Xor, true, true, true, true, 3},
        {BoolCombination::Xor, true, false, true, false, 3},
    };
    for (const auto& c : cases) {
        // The probes keep their own type here so that their counters can be read afterwards; the
        // combination receives base pointers to the same objects.
        std::vector<std::shared_ptr<ProbeCondition>> probes = {std::make_shared<ProbeCondition>(c.first),
            std::make_shared<ProbeCondition>(c.second), std::make_shared<ProbeCondition>(c.third)};
        ConditionCombination combination({probes.begin(), probes.end()}, c.combination);
        EXPECT_EQ(combination.Evaluate(values()), c.result);
        int evaluated = 0;
        for (const auto& probe : probes) evaluated += probe->evaluations;
        EXPECT_EQ(evaluated, c.evaluated) << static_cast<int>(c.combination);
    }
    // 7 matches no combination. The list is empty, so the exception must come from the unknown
    // kind and not from a sub-condition.
    ConditionCombination unknown({}, static_cast<BoolCombination>(7));
    EXPECT_THROW(unknown.Evaluate(values()), Engine::ArgumentOutOfRangeException);
}

} // namespace
