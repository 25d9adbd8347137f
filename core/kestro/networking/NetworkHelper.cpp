/*
 * Tests a web address in two steps: its form is checked first, and only an accepted one costs a
 * blocking HEAD request.
 */
#include "core/kestro/networking/NetworkHelper.h"

#include "platform/HttpClient.h"

#include <algorithm>
#include <cctype>

namespace Kestro::KestroCode::Networking {
namespace {

bool IsAbsoluteWebAddress(const std::string& url) {
    if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return std::isspace(c) || std::iscntrl(c); })) return false;
    for (const char* scheme : {"http://", "https://"}) {
        const std::string prefix = scheme;
        if (url.size() > prefix.size() && std::equal(prefix.begin(), prefix.end(), url.begin(), [](char a, char b) {
                return a == std::tolower(static_cast<unsigned char>(b));
            }))
            return true;
    }
    return false;
}

} // namespace

bool NetworkHelper::IsUrlReachable(const std::string& url) {
    if (!IsAbsoluteWebAddress(url)) return false;
    try {
        const Platform::HttpRequest reply = Platform::HttpClient::BlockingHead(url, Platform::HttpClient::DefaultBlockingTimeout);
        return reply.error.empty() && reply.status == 200;
    } catch (...) {
        // An exception from the request counts as unreachable, so callers need no handler.
        return false;
    }
}

} // namespace Kestro::KestroCode::Networking
