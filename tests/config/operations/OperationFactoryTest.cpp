/*
 * Checks how text such as "skin_scale_multiplier = 1.5" becomes an operation and what running it
 * does to a configuration variable. ParseOperation builds the operation and Execute applies it
 * through the variable container. Bad syntax, unsupported operators and unknown names fail while
 * parsing, but a literal of the wrong kind fails only on execution. A variable must therefore
 * exist before text naming it is parsed.
 */
#include "config/operations/OperationFactory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "config/operations/AssignOperation.h"
#include "config/variables/ConfigVariable.h"
#include "config/variables/ConfigVariableContainer.h"
#include "config/variables/MissingVariableException.h"
#include "engine/base/Exceptions.h"

namespace {

using namespace Kestro::Skyrondel::Utility::ConfigInstructions;
using namespace Kestro::Skyrondel::Utility::ConfigInstructions::Operations;
using ConfigHelpers::ConfigVariable;
using ConfigHelpers::ConfigVariableContainer;
using Engine::Box;

class OperationFactoryTest : public ::testing::Test {
protected:
    // The default text decides the kind: "1.0" makes a float, while the "0" of levels_finished
    // below makes a 32-bit integer.
    void SetUp() override { skinScale = ConfigVariable::Create("skin_scale_multiplier", "", "1.0"); }
    static IInstructionValueProvider& values() { return ConfigVariableContainer::Instance(); }

    std::shared_ptr<ConfigVariable> skinScale;
};

TEST_F(OperationFactoryTest, AssignmentSetsTheVariableFromEitherSide) {
    for (const char* text : {"skin_scale_multiplier = 1.5", "skin_scale_multiplier=1.5"}) {
        // Without this, the 1.5 left by the first spelling would let the second pass even if its
        // assignment did nothing.
        skinScale->Reset();
        const auto operation = OperationFactory::ParseOperation(text);
        EXPECT_EQ(operation->ToString(), "skin_scale_multiplier = 1.5") << text;
        operation->Execute(values());
        EXPECT_EQ(skinScale->Value(), Box(1.5f)) << text;
    }
    auto levelsFinished = ConfigVariable::Create("levels_finished", "", "0");
    OperationFactory::ParseOperation("3 = levels_finished")->Execute(values());
    EXPECT_EQ(levelsFinished->Value(), Box(std::int32_t(3)));

    // A comma also works as the decimal mark, so "2,5" is read as 2.5.
    const auto assign = std::dynamic_pointer_cast<const AssignOperation>(OperationFactory::ParseOperation("skin_scale_multiplier = 2,5"));
    ASSERT_NE(assign, nullptr);
    EXPECT_EQ(assign->Variable(), skinScale);
    EXPECT_EQ(assign->Value(), Box(2.5f));
}

TEST_F(OperationFactoryTest, TheLiteralMustHaveTheVariablesKind) {
    const auto operation = OperationFactory::ParseOperation("skin_scale_multiplier = 2");
    try {
        operation->Execute(values());
        FAIL() << "an integer went into a float variable";
    } catch (const Engine::Exception& error) {
        EXPECT_EQ(error.Message(), "Invalid Type skin_scale_multiplier expected: 'float' got: 'int32'");
    }
    // The kind is checked before the write, so a refused assignment leaves the default in place.
    EXPECT_EQ(skinScale->Value(), Box(1.0f));
}

TEST_F(OperationFactoryTest, OnlyPlainAssignmentIsSupported) {
    for (const std::string op : {"+=", "-=", "*=", "/="}) {
        try {
            OperationFactory::ParseOperation("skin_scale_multiplier " + op + " 1");
            ADD_FAILURE() << op;
        } catch (const Engine::NotImplementedException& error) {
            EXPECT_EQ(error.Message(), "operator '" + op + "' is currently not supported");
        }
    }
}

TEST_F(OperationFactoryTest, BadAssignmentsFail) {
    // A comparison, a leading space and a missing left side all fail; the message quotes the text
    // untrimmed.
    for (const std::string text : {"skin_scale_multiplier >= 1", " skin_scale_multiplier = 1.5", "= 1"}) {
        try {
            OperationFactory::ParseOperation(text);
            ADD_FAILURE() << text;
        } catch (const Engine::Exception& error) {
            EXPECT_EQ(error.Message(), "failed to parse string '" + text + "' to operation");
        }
    }
    EXPECT_THROW(OperationFactory::ParseOperation("unknown_variable = 1"), Exceptions::MissingVariableException);
}

} // namespace
