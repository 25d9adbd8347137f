/*
 * Describes the three template markers to the reflection system, each with its full name, its base
 * class and the kinds of declaration it may stand on. TemplateVars finds marked members through
 * reflection, so these entries and the classes in the header have to stay in step.
 */
#include "core/templating/TemplateAttributes.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

using namespace Kestro::Skyrondel::Utility::Templating::Attributes;
using Engine::AttributeTargets;
using Engine::AttributeUsageAttribute;

ENGINE_REFLECT(TemplateContainerAttribute, "Kestro.Skyrondel.Utility.Templating.Attributes.TemplateContainerAttribute",
               Engine::ModuleNames::Core) {
    type.Base<Engine::Attribute>().ClassAttribute<AttributeUsageAttribute>(AttributeTargets::Class);
}

ENGINE_REFLECT(TemplateVariableAttribute, "Kestro.Skyrondel.Utility.Templating.Attributes.TemplateVariableAttribute",
               Engine::ModuleNames::Core) {
    // The flags match the three member kinds that TemplateVars::GetterFor can read; a further kind
    // would end in its exception.
    type.Base<Engine::Attribute>()
        .ClassAttribute<AttributeUsageAttribute>(AttributeTargets::Field | AttributeTargets::Property | AttributeTargets::Method)
        .Property("Placeholder", &TemplateVariableAttribute::Placeholder);
}

ENGINE_REFLECT(TemplatePrefixProviderAttribute,
               "Kestro.Skyrondel.Utility.Templating.Attributes.TemplatePrefixProviderAttribute", Engine::ModuleNames::Core) {
    type.Base<Engine::Attribute>().ClassAttribute<AttributeUsageAttribute>(AttributeTargets::Field);
}
