/*
 * Runs the HTTP client against a small local server. Routes are added before the server starts;
 * then a request is begun, polled until it is done and read. The client works without callbacks:
 * the caller holds a shared request whose fields are filled in by Poll. An error text means that
 * no usable reply came, while an HTTP error status is a normal reply. The blocking calls need no
 * polling.
 */
#include "platform/HttpClient.h"

#include "support/TestHttpServer.h"

#include <atomic>
#include <gtest/gtest.h>

#include "support/RefusingAddress.h"

namespace {

using namespace std::chrono_literals;
using Platform::HttpClient;
using Platform::HttpRequest;

// Polls as a frame loop would until the request ends; fails the test after ten seconds.
void PollUntilDone(HttpClient& client, const HttpRequest& request) {
    auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!request.done && std::chrono::steady_clock::now() < deadline) {
        client.Poll();
        if (!request.done) client.Wait(10ms);
    }
    // A failed ASSERT leaves only this helper, so the calling test goes on to its own checks.
    ASSERT_TRUE(request.done) << "the request did not end";
}

class HttpClientTest : public ::testing::Test {
protected:
    // Answers /slow only after five seconds or once the test has ended, whichever is first.
    void AddSlowRoute() {
        server.Routes().Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            // The flag is read every 10 ms, so the handler thread ends soon after the test and
            // does not hold up the server's end.
            for (int i = 0; i < 500 && !testEnded; ++i) std::this_thread::sleep_for(10ms);
            response.set_content("late", "text/plain");
        });
    }
    // Runs before the members are destroyed, so a slow handler is already told to stop when the
    // server's destructor begins.
    void TearDown() override { testEnded = true; }

    std::atomic<bool> testEnded = false; // outlives the server, whose handlers read it
    TestSupport::TestHttpServer server;
    // Declared last and so destroyed first, while the server still exists. The second limit is the
    // one that ends a slow reply.
    HttpClient client{{2000ms, 5000ms}};
};

TEST_F(HttpClientTest, GetSendsHeadersAndReadsTheReply) {
    server.Routes().Get("/versions", [](const httplib::Request& request, httplib::Response& response) {
        response.set_header("X-Served-By", "test");
        // Sending the header's value back in the body proves that the server received it.
        response.set_content("token=" + request.get_header_value("apikey"), "text/plain");
    });
    server.Start();
    auto request = client.Get(server.Url("/versions"), {{"apikey", "k-123"}});
    EXPECT_FALSE(request->done); // nothing happens before the first poll
    PollUntilDone(client, *request);
    EXPECT_EQ(request->error, "");
    EXPECT_EQ(request->status, 200);
    EXPECT_EQ(request->body, "token=k-123");
    // Header names are matched without regard to case: the server wrote "X-Served-By".
    EXPECT_EQ(request->ResponseHeader("x-served-by"), "test");
    EXPECT_EQ(client.RunningCount(), 0u);
}

TEST_F(HttpClientTest, ErrorStatusIsAReplyNotANetworkError) {
    server.Routes().Get("/missing", [](const httplib::Request&, httplib::Response& response) {
        response.status = 500;
        response.set_content(R"({"message":"bad token","code":0})", "application/json");
    });
    server.Start();
    auto request = client.Get(server.Url("/missing"));
    PollUntilDone(client, *request);
    // The error stays empty because the exchange itself worked; callers must look at the status as
    // well.
    EXPECT_EQ(request->error, "");
    EXPECT_EQ(request->status, 500);
    EXPECT_EQ(request->body, R"({"message":"bad token","code":0})");
}

TEST_F(HttpClientTest, SlowServerEndsInTheTimeoutError) {
    AddSlowRoute();
    server.Start();
    // The handler would take up to five seconds, so a limit of 300 ms is sure to run out first.
    HttpClient impatient({2000ms, 300ms});
    auto request = impatient.Get(server.Url("/slow"));
    PollUntilDone(impatient, *request);
    EXPECT_EQ(request->error, HttpRequest::TimeoutError);
}

TEST_F(HttpClientTest, RefusedConnectionIsANetworkError) {
    TestSupport::RefusingAddress refusing;
    auto request = client.Get(refusing.BaseUrl() + "/");
    PollUntilDone(client, *request);
    EXPECT_NE(request->error, "");
    EXPECT_NE(request->error, HttpRequest::TimeoutError);
    // No reply means no status, which stays 0.
    EXPECT_EQ(request->status, 0);
}

TEST_F(HttpClientTest, BinaryBodyArrivesByteForByte) {
    // The length is given because the bytes include zeros; without it the string would end at the
    // first zero and hold 3 bytes instead of 8.
    const std::string gzipStart("\x1f\x8b\x08\x00\x00\xff\x00\x0a", 8);
    server.Routes().Get("/data", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(gzipStart, "application/octet-stream");
    });
    server.Start();
    auto request = client.Get(server.Url("/data"));
    PollUntilDone(client, *request);
    ASSERT_EQ(request->BodyBytes().size(), 8u);
    EXPECT_EQ(request->BodyBytes()[0], 0x1f);
    // This holds only if the bytes are unsigned; as a signed char the same byte would compare as
    // -1.
    EXPECT_EQ(request->BodyBytes()[5], 0xff);
    EXPECT_EQ(request->BodyBytes()[6], 0x00);
}

TEST_F(HttpClientTest, LargerBodyThanAllowedEndsInAnError) {
    server.Routes().Get("/big", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(std::string(100000, 'x'), "application/octet-stream");
    });
    server.Start();
    // The last member limits the body to 1000 bytes. The reply has 100000, and the error must name
    // the limit.
    auto request = client.Start({Platform::HttpMethod::Get, server.Url("/big"), {}, {}, 1000});
    PollUntilDone(client, *request);
    EXPECT_NE(request->error.find("1000 bytes"), std::string::npos) << request->error;
}

TEST_F(HttpClientTest, FormPostSendsFieldsInOrderWithoutContinueHandshake) {
    std::string received, contentType, expect;
    server.Routes().Post("/import", [&](const httplib::Request& request, httplib::Response& response) {
        received = request.body;
        contentType = request.get_header_value("Content-Type");
        // With "Expect: 100-continue" a client waits for an interim answer before it sends the
        // body. An absent header reads as an empty text here.
        expect = request.get_header_value("Expect");
        response.set_content(request.get_param_value("data"), "text/plain");
    });
    server.Start();
    auto request = client.PostForm(server.Url("/import"),
                                   {{"configName", "Level"}, {"data", "[{\"a\":1}] & more"}, {"versionNumber", "1.0.0"}},
                                   {{"apikey", "k"}});
    PollUntilDone(client, *request);
    EXPECT_EQ(request->error, "");
    // The "&" inside a value becomes %26, so it cannot be taken for the one between fields, and a
    // space becomes %20, not "+". The fields keep the order in which they were given.
    EXPECT_EQ(received, "configName=Level&data=%5B%7B%22a%22%3A1%7D%5D%20%26%20more&versionNumber=1.0.0");
    EXPECT_EQ(contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(expect, "");
    EXPECT_EQ(request->body, "[{\"a\":1}] & more");
}

TEST_F(HttpClientTest, HeadGivesTheStatusBlockingAndPolled) {
    // The server library answers HEAD through the GET routes, so one route serves both kinds of
    // request.
    server.Routes().Get("/here", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("body", "text/plain");
    });
    server.Start();
    HttpRequest found = HttpClient::BlockingHead(server.Url("/here"));
    EXPECT_EQ(found.status, 200);
    EXPECT_EQ(found.body, "");
    EXPECT_EQ(HttpClient::BlockingHead(server.Url("/gone")).status, 404);
    EXPECT_EQ(HttpClient::BlockingGet(server.Url("/here")).body, "body");

    auto polled = client.Head(server.Url("/here"));
    PollUntilDone(client, *polled);
    EXPECT_EQ(polled->status, 200);
}

TEST_F(HttpClientTest, RefusesWhatItMustNotSend) {
    const std::vector<Platform::HttpRequestSpec> refused = {
        {Platform::HttpMethod::Get, "ftp://127.0.0.1/file", {}, {}, {}},
        {Platform::HttpMethod::Get, "file:///etc/passwd", {}, {}, {}},
        {Platform::HttpMethod::Get, "127.0.0.1/no-scheme", {}, {}, {}},
        {Platform::HttpMethod::Get, "http://127.0.0.1/", {{"apikey", "k\r\nX-Injected: 1"}}, {}, {}},
    };
    for (const auto& spec : refused) {
        auto request = client.Start(spec);
        // A refused request is already done when Start returns, without a poll. In the last case,
        // the line break in the value would otherwise begin a header of its own.
        EXPECT_TRUE(request->done) << spec.url;
        EXPECT_NE(request->error, "") << spec.url;
        EXPECT_EQ(request->error.find("127.0.0.1"), std::string::npos) << request->error; // the address may hold a token
    }
    EXPECT_NE(HttpClient::BlockingGet("gopher://127.0.0.1/").error.find("only http"), std::string::npos);
}

TEST_F(HttpClientTest, ReleasedRequestIsDroppedAndAClosedClientEndsTheRest) {
    AddSlowRoute();
    server.Start();
    std::shared_ptr<const HttpRequest> kept;
    {
        HttpClient shortLived({2000ms, 5000ms});
        // The returned pointer is dropped here, so the client holds the only interest in this
        // request. The next Poll discards it, which leaves a count of 1.
        shortLived.Get(server.Url("/slow")); // released at once
        kept = shortLived.Get(server.Url("/slow"));
        shortLived.Poll();
        EXPECT_EQ(shortLived.RunningCount(), 1u);
    }
    // The client's destructor must finish what is still running, or a holder waiting for done
    // would wait forever.
    EXPECT_TRUE(kept->done);
    EXPECT_NE(kept->error, "");
}

} // namespace
