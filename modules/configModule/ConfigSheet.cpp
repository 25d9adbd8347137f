/*
 * Registers the untyped sheet's fields for reflection; the attribute comes directly after `Id`, so
 * it marks that field and not `Name`.
 */
#include "modules/configModule/ConfigSheet.h"

#include "modules/serialization/JsonAttributes.h"

namespace ConfigModule = Kestro::Modules::ConfigModule;

ENGINE_REFLECT(ConfigModule::ConfigSheet<void>, "Kestro.Modules.ConfigModule.ConfigSheet", Engine::ModuleNames::Modules) {
    using Sheet = ConfigModule::ConfigSheet<void>;
    type.Field("Id", &Sheet::Id).With<Kestro::Modules::Serialization::NonSerializedAttribute>().Field("Name", &Sheet::Name);
}
