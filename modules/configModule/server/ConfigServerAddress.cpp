/*
 * Builds request addresses by joining the base address, the escaped token and escaped caller
 * texts. Most addresses start from the project path; the upload address does not, because it holds
 * no token. Two of them end in a "$" stamp that changes with the hour or with the modification
 * date, which gives caches a new address to fetch. The object's state is set once in the
 * constructor, and the address methods only read it.
 */
#include "modules/configModule/server/ConfigServerAddress.h"

#include <cctype>
#include <ctime>
#include <limits>

#include <fmt/format.h>

#include "engine/base/Exceptions.h"
#include "modules/text/ServerDateTime.h"

namespace Kestro::Modules::ConfigModule::Server {

ConfigServerAddress::ConfigServerAddress(std::string base, std::string token)
    : baseUrl(std::move(base)), apiToken(std::move(token)) {}

std::string ConfigServerAddress::ProjectPath() const { return baseUrl + "/api/project/" + PathSegment(apiToken); }

std::string ConfigServerAddress::VersionList(std::chrono::system_clock::time_point now) const {
    return ProjectPath() + "/versions$" + HourStamp(now);
}

// Version "1.2.0" with stamp 1700000000 ends in "/config/1.2.0/structured$1700000000".
std::string ConfigServerAddress::AllSheets(const std::string& version, std::int32_t modificationStamp) const {
    return EditorAllSheets(version) + "$" + std::to_string(modificationStamp);
}

std::string ConfigServerAddress::OneSheet(const std::string& sheetName, const std::string& versionNumber) const {
    return ProjectPath() + "/config/" + PathSegment(sheetName) + "/" + PathSegment(versionNumber);
}

std::string ConfigServerAddress::Upload() const { return baseUrl + "/api/project/config/import/json"; }

std::string ConfigServerAddress::EditorVersionList(const std::string& gameConfigVersion) const {
    return ProjectPath() + "/versions/" + PathSegment(gameConfigVersion);
}

std::string ConfigServerAddress::EditorAllSheets(const std::string& version) const {
    return ProjectPath() + "/config/" + PathSegment(version) + "/structured";
}

std::string ConfigServerAddress::WithoutToken(std::string address) const {
    // Searches for the escaped form, since that is how the token appears in an address.
    const std::string token = PathSegment(apiToken);
    // An empty search text matches at every position, so without this return the loop would keep
    // inserting stars.
    if (token.empty()) return address;
    for (auto at = address.find(token); at != std::string::npos; at = address.find(token, at + 3))
        address.replace(at, token.size(), "***");
    return address;
}

std::string ConfigServerAddress::HourStamp(std::chrono::system_clock::time_point now) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // tm_year counts from 1900 and tm_mon from 0, hence the two additions.
    return fmt::format("{}{}{}-{}", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour);
}

std::int32_t ConfigServerAddress::ModificationStamp(const std::string& date) {
    auto seconds = Text::ServerDateTime::Parse(date);
    // The range is checked on the 64-bit value, because after the cast an overflow could no longer
    // be seen.
    if (!seconds || *seconds < std::numeric_limits<std::int32_t>::min() || *seconds > std::numeric_limits<std::int32_t>::max())
        throw Engine::FormatException("Could not parse datetime, check format! \"" + date + "\"");
    return static_cast<std::int32_t>(*seconds);
}

std::string ConfigServerAddress::PathSegment(std::string_view text) {
    // The loop below keeps dots, so these two path steps would pass through it unchanged.
    if (text == "." || text == "..") return text == "." ? "%2E" : "%2E%2E";
    std::string escaped;
    // Works byte by byte, so a UTF-8 character becomes several escapes: "a b/c" gives "a%20b%2Fc"
    // and "é" gives "%C3%A9". The unsigned type is needed because std::isalnum is undefined for
    // negative values.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') escaped += static_cast<char>(c);
        else escaped += fmt::format("%{:02X}", c);
    }
    return escaped;
}

} // namespace Kestro::Modules::ConfigModule::Server
