/*
 * Registers the two JSON marker attributes with the engine's reflection, both under the engine's
 * attribute base.
 */
#include "modules/serialization/JsonAttributes.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

namespace Serialization = Kestro::Modules::Serialization;

ENGINE_REFLECT(Serialization::JsonNameAttribute, "Kestro.Modules.Serialization.JsonNameAttribute",
    Engine::ModuleNames::Modules) {
    // Name is exposed as a field; the other marker has no data, its presence being enough.
    type.Base<Engine::Attribute>().Field("Name", &Serialization::JsonNameAttribute::Name);
}

ENGINE_REFLECT(Serialization::NonSerializedAttribute, "Kestro.Modules.Serialization.NonSerializedAttribute",
    Engine::ModuleNames::Modules) {
    type.Base<Engine::Attribute>();
}
