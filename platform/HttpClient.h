#pragma once
// HTTP over libcurl's multi interface, without threads: requests are started and then
// advanced by Poll(); the frame polls the shared client once per frame. Only http and https; TLS
// peers are always verified.
#include "platform/HttpRequest.h"

#include <chrono>
#include <map>
#include <memory>

namespace Platform {

struct HttpTimeouts {
    std::chrono::milliseconds connect{10000};
    std::chrono::milliseconds total{20000};
};

class HttpClient {
public:
    explicit HttpClient(HttpTimeouts timeouts = {});
    ~HttpClient(); // requests still running end with an error
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The client the game's requests share, with the time-outs of the settings.
    static HttpClient& Shared();
    static void ResetShared(); // for tests

    // Starts a request. A request that cannot be sent (a scheme other than http or https, a
    // header with a line break) comes back already done, with the reason in `error`.
    std::shared_ptr<const HttpRequest> Start(HttpRequestSpec spec);
    std::shared_ptr<const HttpRequest> Get(std::string url, HttpHeaders headers = {});
    std::shared_ptr<const HttpRequest> Head(std::string url, HttpHeaders headers = {});
    std::shared_ptr<const HttpRequest> PostForm(std::string url, HttpHeaders form, HttpHeaders headers = {});

    // Moves every running request on as far as it can go without waiting. Requests whose
    // handles everyone else has released are dropped.
    void Poll();
    // Blocks until there is network activity or the time has passed; for blocking callers.
    void Wait(std::chrono::milliseconds atMost);
    std::size_t RunningCount() const { return running.size(); }

    // Blocking forms for tools and the reachability test: the whole request, bounded by
    // `timeout` from start to end.
    static HttpRequest Fetch(HttpRequestSpec spec, std::chrono::milliseconds timeout = DefaultBlockingTimeout);
    static HttpRequest BlockingGet(std::string url, std::chrono::milliseconds timeout = DefaultBlockingTimeout);
    static HttpRequest BlockingHead(std::string url, std::chrono::milliseconds timeout = DefaultBlockingTimeout);
    static constexpr std::chrono::milliseconds DefaultBlockingTimeout{15000};

private:
    struct Transfer;
    void Finish(void* easy, int curlCode);

    HttpTimeouts timeouts;
    void* multi = nullptr;
    std::map<void*, std::unique_ptr<Transfer>> running;
};

} // namespace Platform
