/*
 * Registers the members of a skin row with the reflection system, on top of those of ConfigItem.
 */
#include "config/sheets/SkinDataTemplate.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

using Kestro::Skyrondel::Config::SkinDataTemplate;

ENGINE_REFLECT(SkinDataTemplate, "Kestro.Skyrondel.Config.SkinDataTemplate", Engine::ModuleNames::Game) {
    // `id` and `name` are separate from the inherited Id and Name; only the case tells them apart.
    type.Base<Kestro::Modules::ConfigModule::ConfigItem>()
        .Field("id", &SkinDataTemplate::id)
        .Field("cost", &SkinDataTemplate::cost)
        .Field("name", &SkinDataTemplate::name)
        .Field("condition", &SkinDataTemplate::condition)
        .Field("ability", &SkinDataTemplate::ability);
}
