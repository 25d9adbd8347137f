/*
 * Serves configuration replies that a test sets in advance and records the requests it receives.
 * Requests may be handled on other threads while the test changes a reply, so one mutex guards the
 * replies and the record. The stamped addresses can be made to hang through Hold(), while the
 * editor tool's addresses and the import answer at once.
 */
#include "support/ConfigTestServer.h"

#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

namespace ConfigModuleTesting {

ConfigTestServer::ConfigTestServer() {
    auto& routes = server.Routes();
    // The escaped dollar is a literal one in the path. For /api/project/abc/versions$1-2 the first
    // group is "abc", which is compared with the token below.
    routes.Get(R"(/api/project/([^/]+)/versions\$([0-9]+-[0-9]+))", [this](const httplib::Request& request, httplib::Response& response) {
        Record(request);
        // Comes after Record(), so a request that hangs is already visible to the test, and before
        // the lock, as waiting with the mutex held would block the setters and Requests().
        Hold();
        std::lock_guard lock(mutex);
        // A wrong token gets 401 whatever status the test has set.
        response.status = request.matches[1] == Token ? versionStatus : 401;
        response.set_content(request.matches[1] == Token ? versionList : R"({"message":"Invalid token","code":0})",
            "application/json");
    });
    routes.Get(R"(/api/project/([^/]+)/config/([^/]+)/structured\$(-?[0-9]+))",
        [this](const httplib::Request& request, httplib::Response& response) {
            Record(request);
            ++sheetRequests;
            Hold();
            std::lock_guard lock(mutex);
            response.status = sheetsStatus;
            response.set_content(sheetsReply, "application/json");
        });
    // The editor tool's addresses: no stamps.
    routes.Get(R"(/api/project/([^/]+)/versions/([^/]+))", [this](const httplib::Request& request, httplib::Response& response) {
        Record(request);
        std::lock_guard lock(mutex);
        // Only the body set by the test is used here, not its status.
        response.set_content(versionList, "application/json");
    });
    routes.Get(R"(/api/project/([^/]+)/config/([^/]+)/structured)", [this](const httplib::Request& request, httplib::Response& response) {
        Record(request);
        std::lock_guard lock(mutex);
        response.set_content(sheetsReply, "application/json");
    });
    routes.Post("/api/project/config/import/json", [this](const httplib::Request& request, httplib::Response& response) {
        Record(request);
        response.set_content(R"({"message":"imported","code":1})", "application/json");
    });
    // Started last, so that no request arrives before its route exists.
    server.Start();
}

// Ends the loop in Hold(). A handler still hanging would otherwise never return.
ConfigTestServer::~ConfigTestServer() { ending = true; }

// Builds one entry of a version list as JSON text, with the same date in both modification stamps.
std::string ConfigTestServer::Version(const std::string& id, const std::string& version, bool active, const std::string& date) {
    nlohmann::json stamp = {{"date", date}, {"timezone_type", 3}, {"timezone", "UTC"}};
    return nlohmann::json{{"id", id}, {"version", version}, {"active", active}, {"released", true},
        {"last_translation_modification", stamp}, {"last_config_modification", stamp}}
        .dump();
}

void ConfigTestServer::SetVersionList(std::string body, int status) {
    std::lock_guard lock(mutex);
    versionList = std::move(body);
    versionStatus = status;
}

// Each content goes in as a JSON string, not as nested JSON, and the sheets are listed in order of
// their names. SetSheetsReply() takes the lock, so none is taken here.
void ConfigTestServer::SetSheets(const std::map<std::string, std::string>& sheets) {
    nlohmann::json configs = nlohmann::json::array();
    for (const auto& [name, content] : sheets) configs.push_back({{"Name", name}, {"Content", content}});
    SetSheetsReply(nlohmann::json{{"configVersion", "1.0.3"}, {"configs", configs}}.dump());
}

void ConfigTestServer::SetSheetsReply(std::string body, int status) {
    std::lock_guard lock(mutex);
    sheetsReply = std::move(body);
    sheetsStatus = status;
}

// Returns a copy made under the lock, so a test can walk through it while further requests come
// in.
std::vector<ConfigTestServer::Received> ConfigTestServer::Requests() const {
    std::lock_guard lock(mutex);
    return received;
}

void ConfigTestServer::Record(const httplib::Request& request) {
    Received entry{request.path, request.get_header_value("apikey"), {}};
    // A parameter sent more than once keeps a single value, as each assignment replaces the one
    // before.
    for (const auto& [name, value] : request.params) entry.form[name] = value;
    std::lock_guard lock(mutex);
    received.push_back(std::move(entry));
}

void ConfigTestServer::Hold() const {
    while (hang && !ending) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

} // namespace ConfigModuleTesting
