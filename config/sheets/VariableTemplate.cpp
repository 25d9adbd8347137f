/*
 * Registers the members of a game variable row with the reflection system, on top of those of
 * ConfigItem.
 */
#include "config/sheets/VariableTemplate.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

using Kestro::Skyrondel::Config::VariableTemplate;

ENGINE_REFLECT(VariableTemplate, "Kestro.Skyrondel.Config.VariableTemplate", Engine::ModuleNames::Game) {
    // `standard` is registered as a string, so this row leaves its type open.
    type.Base<Kestro::Modules::ConfigModule::ConfigItem>()
        .Field("name", &VariableTemplate::name)
        .Field("description", &VariableTemplate::description)
        .Field("standard", &VariableTemplate::standard);
}
