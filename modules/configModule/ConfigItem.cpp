/*
 * Registers the base of the sheet rows with the engine's reflection, so that its id and name can
 * be reached by name through their accessors.
 */
#include "modules/configModule/ConfigItem.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "modules/serialization/JsonAttributes.h"

namespace ConfigModule = Kestro::Modules::ConfigModule;

ENGINE_REFLECT(ConfigModule::ConfigItem, "Kestro.Modules.ConfigModule.ConfigItem", Engine::ModuleNames::Modules) {
    using Item = ConfigModule::ConfigItem;
    // The attribute belongs to the field named just before it, so it must stay ahead of Id.
    type.Field("ConfigTableId", &Item::ConfigTableId)
        .With<Kestro::Modules::Serialization::NonSerializedAttribute>()
        .Property("Id", &Item::Id, &Item::SetId)
        .Property("Name", &Item::Name, &Item::SetName);
}
