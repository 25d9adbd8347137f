/*
 * Registers the attribute with the reflection system under its full name and restricts it to
 * fields and properties, the two kinds of member a variable can be mapped to.
 */
#include "config/variables/ConfigVariableAttribute.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

using Kestro::Skyrondel::Utility::ConfigInstructions::ConfigHelpers::ConfigVariableAttribute;

ENGINE_REFLECT(ConfigVariableAttribute, "Kestro.Skyrondel.Utility.ConfigInstructions.ConfigHelpers.ConfigVariableAttribute",
               Engine::ModuleNames::Game) {
    type.Base<Engine::Attribute>().ClassAttribute<Engine::AttributeUsageAttribute>(
        Engine::AttributeTargets::Field | Engine::AttributeTargets::Property);
}
