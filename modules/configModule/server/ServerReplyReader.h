#pragma once
// Reads the configuration server's replies into their records; a leading byte-order mark is
// dropped first. Every failure is an Engine::FormatException whose text says what was wrong.
#include <optional>
#include <string>
#include <vector>

#include "modules/configModule/server/ServerResponses.h"

namespace Kestro::Modules::ConfigModule::Server {

class ServerReplyReader {
public:
    // The version records of a version-list reply; none when the reply is JSON but no array
    // (an error body, null).
    static std::optional<std::vector<VersionMeta>> VersionList(const std::string& reply);
    // An all-sheets reply: an object with a `configs` array.
    static ConfigServerResponse Sheets(const std::string& reply);
    // An error reply: an object with `message` and `code`.
    static ServerErrorResponse Error(const std::string& reply);
};

} // namespace Kestro::Modules::ConfigModule::Server
