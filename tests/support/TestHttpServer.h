#pragma once
// An HTTP server on 127.0.0.1 at a free port, serving in a thread for one test.
#include <httplib.h>

#include <string>
#include <thread>

namespace TestSupport {

class TestHttpServer {
public:
    TestHttpServer() = default;
    ~TestHttpServer(); // stops serving and waits for the thread
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    // Register handlers here before Start().
    httplib::Server& Routes() { return server; }
    // Binds and starts serving; returns once the server accepts connections.
    void Start();
    int Port() const { return port; }
    std::string Url(const std::string& path) const;

private:
    httplib::Server server;
    std::thread thread;
    int port = 0;
};

} // namespace TestSupport
