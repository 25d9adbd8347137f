/*
 * Serves a version list and a set of texts over HTTP, in whichever form the test has chosen.
 * Handlers run on the server's threads, so the mutex guards the reply, the texts and what was
 * recorded of the last texts request, while the counters are atomic. A test can change the reply
 * between requests without restarting the server.
 */
#include "support/TranslationTestServer.h"

#include "core/compression/Gzip.h"

namespace TestSupport {

TranslationTestServer::TranslationTestServer() {
    http.Routes().Get("/api/project/KEY/versions", [this](const httplib::Request&, httplib::Response& response) {
        ++versionRequests;
        response.set_content(std::string(R"([{"id":"1","version":"0.1.0","active":true,)") +
                                 R"("last_translation_modification":{"date":")" + ServerDate + R"("}}])",
                             "application/json");
    });
    // The game asks for gzip; the build-time tool asks without the format word.
    const auto allTexts = [this](const httplib::Request& request, httplib::Response& response) {
        // Held through Answer(), which reads the reply and texts without locking.
        std::lock_guard lock(mutex);
        ++textRequests;
        // The first capture is the number after the dollar sign: a path ending in 0.1.0$-1 records
        // "-1".
        requestedStamp = request.matches[1];
        acceptEncoding = request.get_header_value("Accept-Encoding");
        Answer(response);
    };
    // A pattern has to match the whole path, so a request with the format suffix does not fit the
    // shorter route below.
    http.Routes().Get(R"(/api/project/all/KEY/0\.1\.0\$(-?\d+)_format=json_gzip)", allTexts);
    http.Routes().Get(R"(/api/project/all/KEY/0\.1\.0\$(-?\d+))", allTexts);
    http.Start();
}

void TranslationTestServer::SetReply(Reply value) {
    std::lock_guard lock(mutex);
    reply = value;
}

void TranslationTestServer::SetTexts(std::string value) {
    std::lock_guard lock(mutex);
    texts = std::move(value);
}

std::string TranslationTestServer::RequestedStamp() {
    // The lock covers the copy being returned, as a handler may be writing the string.
    std::lock_guard lock(mutex);
    return requestedStamp;
}

std::string TranslationTestServer::AcceptEncoding() {
    std::lock_guard lock(mutex);
    return acceptEncoding;
}

// Compressed bodies go out as octet streams, which the server library leaves alone.
void TranslationTestServer::Answer(httplib::Response& response) {
    using Kestro::Compression::Gzip;
    switch (reply) {
    case Reply::Gzip: response.set_content(Gzip::Compress(texts), "application/octet-stream"); break;
    case Reply::Plain: response.set_content(texts, "application/json"); break;
    // An empty JSON array, not a body of no bytes.
    case Reply::Empty: response.set_content("[]", "application/json"); break;
    case Reply::ServerError: response.status = 500; break;
    // Leading spaces are legal in JSON, so the texts still parse while the body grows by 4096
    // bytes.
    case Reply::Oversized: response.set_content(std::string(4096, ' ') + texts, "application/json"); break;
    case Reply::GzipBomb:
        // 1 << 20 is 1,048,576 spaces, which compress to a small body but unpack to over a
        // mebibyte.
        response.set_content(Gzip::Compress(std::string(1 << 20, ' ') + texts), "application/octet-stream");
        break;
    }
}

} // namespace TestSupport
