#pragma once
// An in-process configuration server on 127.0.0.1 that speaks the version-list, all-sheets
// and upload requests, records what it was asked, and can be told to misbehave.
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "support/TestHttpServer.h"

namespace ConfigModuleTesting {

class ConfigTestServer {
public:
    static constexpr const char* Token = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

    struct Received {
        std::string path;
        std::string apikey;               // the upload's header
        std::map<std::string, std::string> form;
    };

    ConfigTestServer(); // serves at once
    ~ConfigTestServer();

    std::string BaseUrl() const { return server.Url(""); }

    // A version record as the server lists it.
    static std::string Version(const std::string& id, const std::string& version, bool active, const std::string& date);
    // What the version-list request answers; status 200 unless given.
    void SetVersionList(std::string body, int status = 200);
    // The sheets the all-sheets request answers with, by server name.
    void SetSheets(const std::map<std::string, std::string>& sheets);
    void SetSheetsReply(std::string body, int status = 200);
    // Requests are then held until the server ends.
    void NeverAnswer() { hang = true; }

    int SheetRequests() const { return sheetRequests; }
    std::vector<Received> Requests() const;

private:
    void Record(const httplib::Request& request);
    void Hold() const;

    mutable std::mutex mutex;
    std::string versionList = "[]";
    int versionStatus = 200;
    std::string sheetsReply;
    int sheetsStatus = 200;
    std::vector<Received> received;
    std::atomic<int> sheetRequests = 0;
    std::atomic<bool> hang = false;
    std::atomic<bool> ending = false;
    TestSupport::TestHttpServer server; // last: stops before the state its handlers use
};

} // namespace ConfigModuleTesting
