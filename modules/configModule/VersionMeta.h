#pragma once
// The version records of the configuration server, read and written by the plain JSON
// style; the version cache stores them with the sheet files they brought (LocalFiles).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Kestro::Modules::ConfigModule {

// One stored sheet file of a version: the file is Path + Name.
class CachedFile {
public:
    std::string Name;           // the sheet's server name in lower case
    std::string Path;           // the sheet directory, relative to the data directory (absolute in older records)
    std::int32_t Creation = 0;  // last-write time right after writing, local seconds since 1970

    // A file's last-write time as local wall-clock seconds since 1970-01-01 00:00:00 (the
    // form of Creation); none when the file is missing.
    static std::optional<std::int32_t> LocalWriteTime(const std::string& path);
};

class VersionMeta {
public:
    // The server's modification stamps; the same shape for configurations and translations.
    class ModificationDate {
    public:
        std::string date;
        std::int32_t timezone_type = 0;
        std::string timezone;
    };
    using LastConfigModification = ModificationDate;
    using LastTranslationModification = ModificationDate;

    std::string id;
    std::string version;
    bool active = false;
    bool released = false;
    LastTranslationModification last_translation_modification;
    LastConfigModification last_config_modification;
    std::vector<CachedFile> LocalFiles;
};

} // namespace Kestro::Modules::ConfigModule
