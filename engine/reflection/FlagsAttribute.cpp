/*
 * Registers the flag marker as a sealed attribute type whose declared usage targets enumerations.
 */
#include "engine/reflection/FlagsAttribute.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

ENGINE_REFLECT(Engine::FlagsAttribute, "Engine.FlagsAttribute", Engine::ModuleNames::Engine) {
    type.Base<Engine::Attribute>().Sealed().ClassAttribute<Engine::AttributeUsageAttribute>(
        Engine::AttributeTargets::Enum, false, false);
}
