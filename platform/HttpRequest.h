#pragma once
// One HTTP request and, once it has ended, its outcome. Started by HttpClient, which fills it
// in during Poll(); callers hold it and read it when `done` is set.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

enum class HttpMethod { Get, Head, Post };

// What to send. `form` is sent as application/x-www-form-urlencoded, fields in order.
struct HttpRequestSpec {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    HttpHeaders headers;
    HttpHeaders form;
    std::optional<std::size_t> maxBodyBytes; // a larger reply ends the request with an error
};

struct HttpRequest {
    // The error text of a network failure; a request that timed out has exactly this one.
    static constexpr const char* TimeoutError = "Request timeout";

    bool done = false;
    // Empty unless the request failed to get a reply. A reply with an error status (404, 500)
    // is a reply: `error` stays empty and `status` tells.
    std::string error;
    long status = 0;
    std::string body; // the reply's bytes; as text it is whatever the server sent
    HttpHeaders responseHeaders; // of the last reply when redirects were followed

    std::span<const std::uint8_t> BodyBytes() const {
        return {reinterpret_cast<const std::uint8_t*>(body.data()), body.size()};
    }
    // The first response header of that name, compared without regard to case.
    std::optional<std::string> ResponseHeader(std::string_view name) const;
};

} // namespace Platform
