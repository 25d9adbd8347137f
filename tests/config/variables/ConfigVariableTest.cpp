/*
 * Covers a single configuration variable: how its type is fixed, how values are set and reset, how
 * the container finds it and how it is attached to a member. Create turns a text default into a
 * typed value and registers the variable in the shared container, where equal names may pile up.
 * From then on the type stays fixed, and MapTo pushes the value into the bound member once. Most
 * cases here work on unmapped variables, which keep their value themselves.
 */
#include "config/variables/ConfigVariable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "VariableFixtures.h"
#include "config/variables/ConfigMapping.h"
#include "config/variables/ConfigVariableContainer.h"
#include "config/variables/MissingVariableException.h"
#include "engine/reflection/BoxTraits.h"

namespace {

using namespace Kestro::Skyrondel::Utility::ConfigInstructions::ConfigHelpers;
using Kestro::Skyrondel::Utility::ConfigInstruction::ConfigHelpers::ConfigMapping;
using Kestro::Skyrondel::Utility::ConfigInstructions::Exceptions::MissingVariableException;
using Kestro::Skyrondel::Utility::Reflection::MemberBinding;
using Engine::Box;

// A whole number becomes an int32, a number with a point or comma a float, "true" a bool, and
// other text such as "abc" stays a string. The padded name shows that spaces and tabs are trimmed.
// A blank default has no type to derive, so creation is refused.
TEST(ConfigVariableTest, DefaultLiteralDecidesTheType) {
    const struct {
        const char* standard;
        Box value;
    } cases[] = {
        {"3", Box(std::int32_t(3))}, {"1.5", Box(1.5f)}, {"1,5", Box(1.5f)},
        {"true", Box(true)},         {"abc", Box("abc")},
    };
    for (const auto& c : cases) {
        auto variable = ConfigVariable::Create("  some_name \t", "described", c.standard);
        EXPECT_EQ(variable->Name(), "some_name");
        EXPECT_EQ(variable->DefaultValue(), c.value) << c.standard;
        EXPECT_EQ(variable->Value(), c.value) << c.standard;
        EXPECT_EQ(variable->ValueType(), c.value.Type()) << c.standard;
        EXPECT_FALSE(variable->IsMapped());
    }
    EXPECT_THROW(ConfigVariable::Create("blank", "", "  "), Engine::ArgumentException);
}

TEST(ConfigVariableTest, ValueOfAnotherTypeIsRefused) {
    auto variable = ConfigVariable::Create("skin_scale_multiplier", "", "1.5");
    int changes = 0;
    variable->OnValueChanged.Add([&](const Box&, const Box&) { ++changes; });
    try {
        variable->SetValue(Box(std::int32_t(2)));
        FAIL() << "an integer went into a float variable";
    } catch (const Engine::Exception& error) {
        EXPECT_EQ(error.Message(), "Invalid Type skin_scale_multiplier expected: 'float' got: 'int32'");
    }
    try {
        variable->SetValue(Box());
        FAIL() << "no value went into a float variable";
    } catch (const Engine::Exception& error) {
        EXPECT_EQ(error.Message(), "Invalid Type skin_scale_multiplier expected: 'float' got: ''");
    }
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(variable->Value(), Box(1.5f));
}

TEST(ConfigVariableTest, ResetRaisesTheChangeWithOldAndNewValue) {
    auto variable = ConfigVariable::Create("levels_finished", "", "4");
    // Done before the listener is added, so the recorded list holds the reset alone, 9 back to 4.
    variable->SetValue(Box(std::int32_t(9)));
    std::vector<std::pair<Box, Box>> changes;
    variable->OnValueChanged.Add([&](const Box& oldValue, const Box& newValue) { changes.emplace_back(oldValue, newValue); });
    variable->Reset();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].first, Box(std::int32_t(9)));
    EXPECT_EQ(changes[0].second, Box(std::int32_t(4)));
}

TEST(ConfigVariableTest, ContainerFindsTheFirstOfATrimmedExactName) {
    // Creating a second variable with the same name is not an error; lookup simply returns the
    // earlier one.
    auto first = ConfigVariable::Create("levels_finished", "", "1");
    ConfigVariable::Create("levels_finished", "", "2");
    auto& container = ConfigVariableContainer::Instance();
    // Compared as pointers, since the two variables differ in identity and not in name.
    EXPECT_EQ(container.GetVariable(" levels_finished\t"), first);
    try {
        container.GetVariable("Levels_Finished");
        FAIL() << "the lookup ignored letter case";
    } catch (const MissingVariableException& error) {
        EXPECT_EQ(error.Message(), "Variable 'Levels_Finished' wasn't found in provider "
                                   "Kestro.Skyrondel.Utility.ConfigInstructions.ConfigHelpers.ConfigVariableContainer");
    }
    // Iteration lists duplicates too. The exact comparison also requires the container to be empty
    // when the test starts.
    std::vector<std::string> names;
    for (const auto& variable : container) names.push_back(variable->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"levels_finished", "levels_finished"}));
}

TEST(ConfigVariableTest, MappingNeedsABoundMemberOnce) {
    auto variable = ConfigVariable::Create("levels_finished", "", "4");
    const auto* property = Engine::TypeOf<ConfigMapping>()->GetProperty("LevelsFinished", Engine::BindingFlags::Instance |
                                                                                          Engine::BindingFlags::Public);
    ASSERT_NE(property, nullptr);
    try {
        // The binding knows the property but no object, so there is nowhere to write. The refusal
        // leaves the variable unmapped, which is why the next MapTo succeeds.
        variable->MapTo(MemberBinding(property), true);
        FAIL() << "an instance member without its object was mapped";
    } catch (const Engine::Exception& error) {
        EXPECT_EQ(error.Message(), "Mapping member needs a instance binding");
    }
    MemberBinding bound(property);
    bound.BindTo(Box::FromShared(ConfigMapping::Instance()));
    variable->MapTo(bound, true);
    // Mapping writes the variable's current value, 4, into the property straight away.
    EXPECT_EQ(ConfigMapping::Instance()->LevelsFinished(), 4);
    try {
        // The same binding is refused a second time, whatever the flag; a variable keeps its first
        // member.
        variable->MapTo(bound, false);
        FAIL() << "a variable was mapped twice";
    } catch (const Engine::Exception& error) {
        EXPECT_EQ(error.Message(), "Variable is already mapped");
    }
}

} // namespace
