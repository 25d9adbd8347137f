/*
 * Turns a request's error text and body into the arguments for a server handler. An empty error
 * means a reply arrived and there is nothing to report. A timeout is settled before the body is
 * looked at and adds no log line.
 */
#include "modules/configModule/server/RequestOutcome.h"

#include "modules/configModule/server/ServerReplyReader.h"

namespace Kestro::Modules::ConfigModule::Server {

std::optional<ConfigServerHandlerArgs> RequestOutcome::FailureOf(const Platform::HttpRequest& request,
    std::vector<std::string>& errorLines) {
    if (request.error.empty()) return std::nullopt;
    ConfigServerHandlerArgs failure;
    if (request.error == Platform::HttpRequest::TimeoutError) {
        failure.Reasons = ServerFailReasons::ConnectionTimeOut;
        return failure;
    }
    try {
        ServerErrorResponse error = ServerReplyReader::Error(request.body);
        errorLines.push_back("Request error: " + error.message);
        // Code 0 is reported as an invalid token, every other code as Various.
        failure.Reasons = error.code == 0 ? ServerFailReasons::ApiTokenInvalid : ServerFailReasons::Various;
    } catch (const std::exception& unreadable) {
        errorLines.push_back("Request error: " + request.error);
        errorLines.push_back("Request error: " + request.body + "\n\nException:" + unreadable.what());
        failure.Reasons = ServerFailReasons::Various;
        failure.Response = "Error " + request.error;
    }
    return failure;
}

} // namespace Kestro::Modules::ConfigModule::Server
