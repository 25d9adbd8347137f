/*
 * Runs an HTTP server on its own thread from Start() until destruction.
 */
#include "TestHttpServer.h"

#include <chrono>
#include <stdexcept>

namespace TestSupport {

TestHttpServer::~TestHttpServer() {
    server.stop();
    // Joining must follow stop(), which ends the listening loop; the thread is not joinable if
    // Start() was not called.
    if (thread.joinable()) thread.join();
}

void TestHttpServer::Start() {
    port = server.bind_to_any_port("127.0.0.1");
    // Binding before the thread starts means the port is known, and a failure is thrown to the
    // caller.
    if (port <= 0) throw std::runtime_error("the test server cannot bind to 127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::string TestHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
}

} // namespace TestSupport
