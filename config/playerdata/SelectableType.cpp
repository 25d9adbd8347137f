/*
 * Resolves a stored type name to its reflection entry and remembers it, so later calls skip the
 * search.
 */
#include "config/playerdata/SelectableType.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeRegistry.h"

namespace Kestro::Skyrondel::Serialization {

const Engine::TypeInfo* SelectableType::Type() const {
    // A found type is kept, so fullName has to be final before then.
    if (type) return type;
    const Engine::TypeRegistry& registry = Engine::TypeRegistry::Instance();
    for (const Engine::TypeInfo* candidate : registry.TypesOfModule(Engine::ModuleNames::Game))
        if (candidate->FullName() == fullName) return type = candidate;
    return type = registry.Find(fullName);
}

} // namespace Kestro::Skyrondel::Serialization
