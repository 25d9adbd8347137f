/*
 * Keeps the shared ConfigMapping object, forwards lookups by name to ConfigVariableContainer and
 * registers the properties with their variable names. Through that registration ConfigMapper can
 * find the properties and fill them.
 */
#include "config/variables/ConfigMapping.h"

#include "config/variables/ConfigVariableAttribute.h"
#include "config/variables/ConfigVariableContainer.h"
#include "engine/base/ResettableStatic.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

namespace Kestro::Skyrondel::Utility::ConfigInstruction::ConfigHelpers {

namespace {

std::shared_ptr<ConfigMapping>& Slot() {
    static Engine::ResettableStatic<std::shared_ptr<ConfigMapping>> instance;
    return *instance;
}

} // namespace

const std::shared_ptr<ConfigMapping>& ConfigMapping::Instance() {
    auto& instance = Slot();
    // Creates the object with its fields zeroed; mapping it to the variables is a separate step.
    if (!instance) instance = std::make_shared<ConfigMapping>();
    return instance;
}

void ConfigMapping::Reset() {
    // A copied pointer still leads to the former object, while the reference from Instance()
    // follows the slot to the new one.
    Slot() = std::make_shared<ConfigMapping>();
}

ConfigInstructions::InstructionValue ConfigMapping::GetVariable(const std::string& name, bool& requireParsing) {
    return ConfigInstructions::ConfigHelpers::ConfigVariableContainer::Instance().GetVariable(name, requireParsing);
}

void ConfigMapping::SetVariable(const std::string& name, const ConfigInstructions::InstructionValue& value) {
    ConfigInstructions::ConfigHelpers::ConfigVariableContainer::Instance().SetVariable(name, value);
}

} // namespace Kestro::Skyrondel::Utility::ConfigInstruction::ConfigHelpers

using Kestro::Skyrondel::Utility::ConfigInstruction::ConfigHelpers::ConfigMapping;
using Kestro::Skyrondel::Utility::ConfigInstructions::ConfigHelpers::ConfigVariableAttribute;

ENGINE_REFLECT(ConfigMapping, "Kestro.Skyrondel.Utility.ConfigInstruction.ConfigHelpers.ConfigMapping",
               Engine::ModuleNames::Game) {
    type.Implements<Kestro::Skyrondel::Utility::ConfigInstructions::IInstructionValueProvider>();
// Turns one row into a readable and writable property with its attribute. The row for AdsWatched
// becomes the property "AdsWatched" with the accessors AdsWatched and SetAdsWatched, marked
// ("videoads_watched", true).
#define SKYRONDEL_CONFIG_MAPPING_BINDING(Type, Name, field, variable, saved)                     \
    type.Property(#Name, &ConfigMapping::Name, &ConfigMapping::Set##Name)              \
        .With<ConfigVariableAttribute>(variable, saved);
    // Expands in list order, which fixes the order in which the properties are registered.
    SKYRONDEL_CONFIG_MAPPING_PROPERTIES(SKYRONDEL_CONFIG_MAPPING_BINDING)
#undef SKYRONDEL_CONFIG_MAPPING_BINDING
}
