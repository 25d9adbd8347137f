#pragma once
// The configuration server's addresses for one base address and project token. Texts that
// come from the server or a caller (versions, sheet names) are escaped as one path segment,
// so they cannot move a request to another path.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace Kestro::Modules::ConfigModule::Server {

class ConfigServerAddress {
public:
    ConfigServerAddress(std::string baseUrl, std::string apiToken);

    std::string VersionList(std::chrono::system_clock::time_point now) const;
    std::string AllSheets(const std::string& version, std::int32_t modificationStamp) const;
    std::string OneSheet(const std::string& sheetName, const std::string& versionNumber) const;
    std::string Upload() const; // carries no token: the upload sends it in a header
    std::string EditorVersionList(const std::string& gameConfigVersion) const;
    std::string EditorAllSheets(const std::string& version) const;

    // The address with the project token blanked out, for log lines.
    std::string WithoutToken(std::string address) const;

    // UTC year, month and day without leading zeros, "-", the hour: 5 March 2026, 07:40
    // gives "202635-7". Changes once an hour, so caches between us and the server refresh.
    static std::string HourStamp(std::chrono::system_clock::time_point now);
    // A modification date as whole UTC seconds since 1970. Throws Engine::FormatException
    // "Could not parse datetime, check format! " (with the date) for a text that is no
    // date or lies outside the 32-bit range.
    static std::int32_t ModificationStamp(const std::string& date);
    static std::string PathSegment(std::string_view text);

private:
    std::string ProjectPath() const; // base + "/api/project/" + token

    std::string baseUrl;
    std::string apiToken;
};

} // namespace Kestro::Modules::ConfigModule::Server
