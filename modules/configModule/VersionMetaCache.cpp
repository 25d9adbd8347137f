/*
 * Converts version records to and from the plain JSON text that the inherited cache code stores.
 * Both directions use the same style and must keep doing so, or stored entries stop being
 * readable.
 */
#include "modules/configModule/VersionMetaCache.h"

#include "engine/reflection/BoxTraits.h"
#include "modules/serialization/ReflectedJson.h"

namespace Kestro::Modules::ConfigModule {

using Serialization::JsonStyle;
using Serialization::ReflectedJson;

void VersionMetaCache::AddToCache(const std::string& url, const VersionMeta& instance, const std::string& expireDate) {
    // The explicit string_view selects the inherited text overload; the temporary string behind it
    // lives until the call returns.
    AddToCache(url, std::string_view(ReflectedJson::Write(Engine::ToBox(instance), JsonStyle::Plain())), expireDate);
}

std::shared_ptr<VersionMeta> VersionMetaCache::ObjectFromBytes(std::string_view bytes) const {
    return std::make_shared<VersionMeta>(
        ReflectedJson::Read(bytes, Engine::TypeOf<VersionMeta>(), JsonStyle::Plain()).As<VersionMeta>());
}

Engine::Routine VersionMetaCache::DownloadAndCache(std::string, std::string) {
    throw Engine::NotImplementedException("The version cache does not download records.");
}

} // namespace Kestro::Modules::ConfigModule
