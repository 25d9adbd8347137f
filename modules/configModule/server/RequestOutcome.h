#pragma once
// What a finished request to the configuration server reports when it got no reply. A
// reply with an error status is a reply: the caller reads its body like any other.
#include <optional>
#include <string>
#include <vector>

#include "modules/configModule/ConfigHandler.h"
#include "platform/HttpRequest.h"

namespace Kestro::Modules::ConfigModule::Server {

class RequestOutcome {
public:
    // None when the request got a reply; otherwise the event's arguments, with the error
    // lines to log added to errorLines.
    static std::optional<ConfigServerHandlerArgs> FailureOf(const Platform::HttpRequest& request,
        std::vector<std::string>& errorLines);
};

} // namespace Kestro::Modules::ConfigModule::Server
