#pragma once
// An in-process translation server on 127.0.0.1 that speaks the version and all-texts
// requests of project "KEY", version "0.1.0", and can be told how to answer the texts.
#include <atomic>
#include <mutex>
#include <string>

#include "support/TestHttpServer.h"

namespace TestSupport {

class TranslationTestServer {
public:
    static constexpr const char* Key = "KEY";
    static constexpr const char* ServerDate = "2024-03-01 12:30:15";
    static constexpr const char* DefaultTexts = R"({"content":{"en":{"play":"Start","quit":"Quit"}},"last_modified":null})";

    enum class Reply { Gzip, Plain, Empty, ServerError, Oversized, GzipBomb };

    TranslationTestServer(); // serves at once

    void SetReply(Reply value);
    // The texts the all-texts request answers with (compressed for Reply::Gzip).
    void SetTexts(std::string value);
    std::string Url() const { return http.Url(""); }
    std::string RequestedStamp();
    std::string AcceptEncoding();

    std::atomic<int> versionRequests{0};
    std::atomic<int> textRequests{0};

private:
    void Answer(httplib::Response& response);

    std::mutex mutex;
    Reply reply = Reply::Gzip;
    std::string texts = DefaultTexts;
    std::string requestedStamp;
    std::string acceptEncoding;
    TestHttpServer http; // last: stops before the state its handlers use
};

} // namespace TestSupport
