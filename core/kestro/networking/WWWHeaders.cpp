/*
 * Builds HTTP header fields and files them in a table the caller owns. The authorization and
 * cookie helpers both go through AddHeaderField, so its line break and duplicate checks cover them
 * as well. A refused field leaves the table unchanged.
 */
#include "core/kestro/networking/WWWHeaders.h"

#include "engine/base/Exceptions.h"

#include <openssl/evp.h>

#include <vector>

namespace {

std::string Base64(const std::string& text) {
    // Each started group of 3 bytes becomes 4 characters, and EVP_EncodeBlock adds a terminating
    // NUL: 5 bytes need 4 * 2 + 1 = 9.
    std::vector<unsigned char> out(4 * ((text.size() + 2) / 3) + 1);
    const int length = EVP_EncodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    // The returned length excludes the NUL, which therefore stays out of the header value.
    return std::string(reinterpret_cast<const char*>(out.data()), static_cast<std::size_t>(length));
}

bool HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

} // namespace

std::string WWWHeaders::CreateAuthorization(const std::string& aUserName, const std::string& aPassword) {
    return "Basic " + Base64(aUserName + ":" + aPassword);
}

WWWHeaders::Table& WWWHeaders::AddAuthorizationHeader(Table& aHeaders, const std::string& aUserName, const std::string& aPassword) {
    return AddHeaderField(aHeaders, "Authorization", CreateAuthorization(aUserName, aPassword));
}

WWWHeaders::Table& WWWHeaders::AddCookieHeader(Table& aHeaders, const std::string& aCookie) {
    return AddHeaderField(aHeaders, "Cookie", aCookie);
}

WWWHeaders::Table& WWWHeaders::AddHeaderField(Table& aHeaders, const std::string& aFieldName, const std::string& aValue) {
    // A line break would end the field and let the rest be read as further fields.
    if (HasLineBreak(aFieldName)) throw Engine::ArgumentException("A header field name cannot hold a line break.", "aFieldName");
    if (HasLineBreak(aValue)) throw Engine::ArgumentException("A header value cannot hold a line break.", "aValue");
    // emplace does not overwrite, so the value filed first survives a duplicate.
    if (!aHeaders.emplace(aFieldName, aValue).second)
        throw Engine::ArgumentException("An item with the same key has already been added. Key: " + aFieldName, "key");
    return aHeaders;
}
