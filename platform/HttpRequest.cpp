/*
 * Walks the stored headers from the front and copies out the first match's value; a header with an
 * empty value still counts as found, unlike a missing one.
 */
#include "platform/HttpRequest.h"

#include <algorithm>
#include <cctype>

namespace Platform {

std::optional<std::string> HttpRequest::ResponseHeader(std::string_view name) const {
    auto sameName = [name](const auto& header) {
        // The bytes are taken as unsigned char because std::tolower is undefined for negative
        // values.
        return std::ranges::equal(header.first, name, [](unsigned char a, unsigned char b) {
            return std::tolower(a) == std::tolower(b);
        });
    };
    auto found = std::ranges::find_if(responseHeaders, sameName);
    if (found == responseHeaders.end()) return std::nullopt;
    return found->second;
}

} // namespace Platform
