/*
 * Covers building HTTP header tables and probing whether a URL answers. The header tests compare
 * exact Base64 text and check that a refused field leaves the table as it was. The probe test runs
 * a local server whose handlers count requests, which lets it tell a failed answer from a request
 * that was not sent.
 */
#include "core/kestro/networking/NetworkHelper.h"
#include "core/kestro/networking/WWWHeaders.h"

#include "engine/base/Exceptions.h"
#include "support/RefusingAddress.h"
#include "support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

using Kestro::KestroCode::Networking::NetworkHelper;

TEST(WWWHeaders, BasicAuthorizationJoinsNameColonAndPasswordAsUtf8) {
    // An empty password still leaves the colon, so the encoded text is "user:".
    EXPECT_EQ(WWWHeaders::CreateAuthorization("user", ""), "Basic dXNlcjo=");
    EXPECT_EQ(WWWHeaders::CreateAuthorization("Aladdin", "open sesame"), "Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==");
    // The escapes are UTF-8 bytes, and the encoder has to take them unchanged rather than convert
    // them to another character set first.
    EXPECT_EQ(WWWHeaders::CreateAuthorization("j\xC3\xB6rg", "\xE2\x82\xAC"), "Basic asO2cmc64oKs");
}

TEST(WWWHeaders, FieldsAreAddedOnceAndWithoutLineBreaks) {
    WWWHeaders::Table headers;
    // The inner call hands back the table it was given, so calls can be nested and both fields
    // land in headers.
    WWWHeaders::AddCookieHeader(WWWHeaders::AddAuthorizationHeader(headers, "user", ""), "id=1");
    EXPECT_EQ(headers.at("Authorization"), "Basic dXNlcjo=");
    EXPECT_EQ(headers.at("Cookie"), "id=1");
    EXPECT_THROW(WWWHeaders::AddCookieHeader(headers, "id=2"), Engine::ArgumentException);
    EXPECT_EQ(headers.at("Cookie"), "id=1");
    EXPECT_THROW(WWWHeaders::AddHeaderField(headers, "X-A", "1\r\nX-Evil: 2"), Engine::ArgumentException);
    EXPECT_THROW(WWWHeaders::AddHeaderField(headers, "X-B\n", "1"), Engine::ArgumentException);
    // Still two fields: neither the duplicate nor the names and values with line breaks were
    // added.
    EXPECT_EQ(headers.size(), 2u);
}

TEST(NetworkHelper, OnlyAStatusOf200IsReachable) {
    TestSupport::TestHttpServer server;
    // Atomic because the handlers increment it while the server is answering the test thread.
    std::atomic<int> requests = 0;
    server.Routes().Get("/ok", [&](const httplib::Request&, httplib::Response& response) {
        ++requests;
        response.set_content("", "text/plain");
    });
    server.Routes().Get("/missing", [&](const httplib::Request&, httplib::Response& response) {
        ++requests;
        response.status = 404;
    });
    server.Start();
    EXPECT_TRUE(NetworkHelper::IsUrlReachable(server.Url("/ok")));
    EXPECT_FALSE(NetworkHelper::IsUrlReachable(server.Url("/missing")));
    TestSupport::RefusingAddress refusing;
    // A refused connection is reported as false, not as an exception.
    EXPECT_FALSE(NetworkHelper::IsUrlReachable(refusing.BaseUrl() + "/ok"));
    // The count is taken after the valid probes, so the comparison below shows that malformed
    // addresses never reached the server.
    const int sent = requests;
    for (const char* unsent : {"no scheme here", "ftp://127.0.0.1/ok", "/ok", "http://", ""})
        EXPECT_FALSE(NetworkHelper::IsUrlReachable(unsent)) << unsent;
    EXPECT_EQ(requests, sent);
}

} // namespace
