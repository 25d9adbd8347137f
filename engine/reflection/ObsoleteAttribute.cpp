/*
 * Registers the obsolete marker at program start as a sealed attribute class whose message
 * reflection can read and set as a field.
 */
#include "engine/reflection/ObsoleteAttribute.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

ENGINE_REFLECT(Engine::ObsoleteAttribute, "Engine.ObsoleteAttribute", Engine::ModuleNames::Engine) {
    type.Base<Engine::Attribute>()
        .Sealed()
        .ClassAttribute<Engine::AttributeUsageAttribute>(Engine::AttributeTargets::All, false, false)
        .Field("Message", &Engine::ObsoleteAttribute::Message);
}
