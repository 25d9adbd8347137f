/*
 * Registers the index types with the engine's reflection, so that ReflectedJson can walk
 * cache.json from the wrapper's list through each pair down to the single entry.
 */
#include "modules/cache/CacheWrapper.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

namespace Cache = Kestro::Modules::Cache;

ENGINE_REFLECT(Cache::CacheEntity, "Kestro.Modules.Cache.CacheEntity", Engine::ModuleNames::Modules) {
    type.Field("ExpireDate", &Cache::CacheEntity::ExpireDate)
        .Field("Hash", &Cache::CacheEntity::Hash)
        .Field("FileName", &Cache::CacheEntity::FileName)
        .Field("Url", &Cache::CacheEntity::Url)
        .Field("CreationTimestamp", &Cache::CacheEntity::CreationTimestamp);
}

ENGINE_REFLECT(Cache::UrlEntityPair, "Kestro.Modules.Cache.UrlEntityPair", Engine::ModuleNames::Modules) {
    // Obj and Key are inherited from StringObjectPair, whose members are registered here under the
    // derived type.
    type.Field("Obj", &Cache::UrlEntityPair::Obj).Field("Key", &Cache::UrlEntityPair::Key);
}

ENGINE_REFLECT(Cache::CacheWrapper, "Kestro.Modules.Cache.CacheWrapper", Engine::ModuleNames::Modules) {
    type.Field("CachedFiles", &Cache::CacheWrapper::CachedFiles);
}
