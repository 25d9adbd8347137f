/*
 * Registers the two JSON member markers as sealed attributes that target fields and properties,
 * not classes.
 */
#include "core/serialization/JsonMemberAttributes.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

namespace Serialization = Kestro::Skyrondel::Utility::Serialization;

ENGINE_REFLECT(Serialization::JsonPropertyAttribute, "Kestro.Skyrondel.Utility.Serialization.JsonPropertyAttribute",
               Engine::ModuleNames::Core) {
    // Required is registered as a field because this marker carries a choice as well as its
    // presence.
    type.Base<Engine::Attribute>()
        .Sealed()
        .ClassAttribute<Engine::AttributeUsageAttribute>(Engine::AttributeTargets::Field | Engine::AttributeTargets::Property)
        .Field("Required", &Serialization::JsonPropertyAttribute::Required);
}

ENGINE_REFLECT(Serialization::JsonIgnoreAttribute, "Kestro.Skyrondel.Utility.Serialization.JsonIgnoreAttribute",
               Engine::ModuleNames::Core) {
    // No field is registered: the marker holds no data, and its presence is the whole message.
    type.Base<Engine::Attribute>()
        .Sealed()
        .ClassAttribute<Engine::AttributeUsageAttribute>(Engine::AttributeTargets::Field | Engine::AttributeTargets::Property);
}
