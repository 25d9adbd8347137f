/*
 * Registers the version records for reflection and computes the file times that `CachedFile`
 * entries hold. The registered names serve as JSON keys in both directions, for server replies and
 * for cached records. The write time is shifted to local time, so it compares with `Creation` and
 * not with plain UTC stamps.
 */
#include "modules/configModule/VersionMeta.h"

#include <chrono>
#include <ctime>
#include <filesystem>

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

namespace ConfigModule = Kestro::Modules::ConfigModule;

ENGINE_REFLECT(ConfigModule::CachedFile, "Kestro.Modules.ConfigModule.CachedFile", Engine::ModuleNames::Modules) {
    // Renaming one of these strings would stop records already stored under the old key from
    // filling the field.
    type.Field("Name", &ConfigModule::CachedFile::Name)
        .Field("Path", &ConfigModule::CachedFile::Path)
        .Field("Creation", &ConfigModule::CachedFile::Creation);
}

ENGINE_REFLECT(ConfigModule::VersionMeta::ModificationDate, "Kestro.Modules.ConfigModule.VersionMeta+ModificationDate",
    Engine::ModuleNames::Modules) {
    using Date = ConfigModule::VersionMeta::ModificationDate;
    type.Field("date", &Date::date).Field("timezone_type", &Date::timezone_type).Field("timezone", &Date::timezone);
}

ENGINE_REFLECT(ConfigModule::VersionMeta, "Kestro.Modules.ConfigModule.VersionMeta", Engine::ModuleNames::Modules) {
    using Meta = ConfigModule::VersionMeta;
    type.Field("id", &Meta::id)
        .Field("version", &Meta::version)
        .Field("active", &Meta::active)
        .Field("released", &Meta::released)
        .Field("last_translation_modification", &Meta::last_translation_modification)
        .Field("last_config_modification", &Meta::last_config_modification)
        .Field("LocalFiles", &Meta::LocalFiles);
}

namespace Kestro::Modules::ConfigModule {

std::optional<std::int32_t> CachedFile::LocalWriteTime(const std::string& path) {
    std::error_code error;
    auto written = std::filesystem::last_write_time(path, error);
    // Any error gives none, not just a missing file; the error_code overload keeps last_write_time
    // from throwing.
    if (error) return std::nullopt;
    auto system = std::chrono::file_clock::to_sys(written);
    std::time_t utc = std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(system));
    std::tm local{};
    localtime_r(&utc, &local);
    // The offset is the one in force at that moment, daylight saving included: a file written 10
    // seconds after the epoch, at UTC+2, gives 10 + 7200 = 7210.
    return static_cast<std::int32_t>(utc + local.tm_gmtoff);
}

} // namespace Kestro::Modules::ConfigModule
