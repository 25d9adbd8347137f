/*
 * Registers the members of a level row with the reflection system under their C++ names, on top of
 * those of ConfigItem.
 */
#include "config/sheets/LevelDataTemplate.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

using Kestro::Skyrondel::Config::LevelDataTemplate;

ENGINE_REFLECT(LevelDataTemplate, "Kestro.Skyrondel.Config.LevelDataTemplate", Engine::ModuleNames::Game) {
    // Naming the base links the row to ConfigItem, where its Id and Name live. A member added to
    // the class stays unknown to reflection until it is listed here.
    type.Base<Kestro::Modules::ConfigModule::ConfigItem>()
        .Field("DiamondTurnLimits", &LevelDataTemplate::DiamondTurnLimits)
        .Field("DropDistance", &LevelDataTemplate::DropDistance)
        .Field("Elements", &LevelDataTemplate::Elements)
        .Field("MaxDifficulty", &LevelDataTemplate::MaxDifficulty)
        .Field("MaxMoves", &LevelDataTemplate::MaxMoves)
        .Field("MinDifficulty", &LevelDataTemplate::MinDifficulty)
        .Field("MinMoves", &LevelDataTemplate::MinMoves)
        .Field("Powerups", &LevelDataTemplate::Powerups);
}
