#pragma once
// The records the configuration server replies with, read by the plain JSON style.
#include <cstdint>
#include <string>
#include <vector>

#include "modules/configModule/VersionMeta.h"

namespace Kestro::Modules::ConfigModule::Server {

// The version list, read from the reply's array wrapped into {"Metas": ...}.
class ServerMetaResponse {
public:
    std::vector<VersionMeta> Metas;
};

// All sheets of one version in one reply.
class ConfigServerResponse {
public:
    class ConfigServerFile {
    public:
        std::string Name;    // the sheet's name, for example "Level"
        std::string Content; // the sheet's JSON text
    };

    std::string configVersion;
    std::vector<ConfigServerFile> configs;
};

class ServerErrorResponse {
public:
    std::string message;
    std::int32_t code = 0;
};

} // namespace Kestro::Modules::ConfigModule::Server
