#pragma once
// A blocking reachability test of a web address. It waits up to 15 seconds, so it belongs
// to tools and start-up checks, never to the frame loop; it does not use the frame loop's
// shared HTTP client.
#include <string>

namespace Kestro::KestroCode::Networking {

class NetworkHelper {
public:
    NetworkHelper() = delete;
    // Whether a HEAD request answers with status 200. Only absolute http and https
    // addresses without blanks are sent; anything else, and every failure, is false.
    static bool IsUrlReachable(const std::string& url);
};

} // namespace Kestro::KestroCode::Networking
