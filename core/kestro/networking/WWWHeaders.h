#pragma once
// Filling a table of HTTP request header fields.
#include <string>
#include <unordered_map>

class WWWHeaders {
public:
    using Table = std::unordered_map<std::string, std::string>;
    WWWHeaders() = delete;

    // "Basic " + Base64 of the UTF-8 bytes of user name, ":" and password.
    static std::string CreateAuthorization(const std::string& aUserName, const std::string& aPassword);
    // Each adds one field and returns the table. A field already in the table, or a name or
    // value holding a line break, throws Engine::ArgumentException.
    static Table& AddAuthorizationHeader(Table& aHeaders, const std::string& aUserName, const std::string& aPassword);
    static Table& AddCookieHeader(Table& aHeaders, const std::string& aCookie);
    static Table& AddHeaderField(Table& aHeaders, const std::string& aFieldName, const std::string& aValue);
};
