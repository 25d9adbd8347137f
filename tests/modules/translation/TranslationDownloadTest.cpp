// The translation module against an in-process translation server.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "support/EngineFixture.h"
#include "support/TestHttpServer.h"
#include "modules/translation/TranslationEnvironment.h"
#include "core/compression/Gzip.h"
#include "engine/base/StaticReset.h"
#include "engine/base/WholeFile.h"
#include "engine/scene/GameObject.h"
#include "modules/core/ModuleManager.h"
#include "modules/moduleManagement/TranslationManager.h"
#include "modules/translation/ModificationStamp.h"
#include "modules/translation/TranslationJson.h"

namespace {

using namespace Kestro::Modules::Translation;
using Kestro::Skyrondel::Utility::ModuleManagement::AppData;
using Kestro::Skyrondel::Utility::ModuleManagement::TranslationManager;
using TestSupport::TranslationEnvironment;

constexpr const char* ServerDate = "2024-03-01 12:30:15";
constexpr const char* DownloadedTexts = R"({"content":{"en":{"play":"Start","quit":"Quit"}},"last_modified":null})";

enum class Reply { Gzip, Plain, Empty, ServerError, Oversized, GzipBomb };

class TranslationServer {
public:
    TranslationServer() {
        http.Routes().Get("/api/project/KEY/versions", [this](const httplib::Request&, httplib::Response& response) {
            ++versionRequests;
            response.set_content(std::string(R"([{"id":"1","version":"0.1.0","active":true,)") +
                                     R"("last_translation_modification":{"date":")" + ServerDate + R"("}}])",
                                 "application/json");
        });
        // The game asks for gzip; the build-time tool asks without the format word.
        const auto allTexts = [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex);
            ++textRequests;
            requestedStamp = request.matches[1];
            acceptEncoding = request.get_header_value("Accept-Encoding");
            Answer(response);
        };
        http.Routes().Get(R"(/api/project/all/KEY/0\.1\.0\$(-?\d+)_format=json_gzip)", allTexts);
        http.Routes().Get(R"(/api/project/all/KEY/0\.1\.0\$(-?\d+))", allTexts);
        http.Start();
    }

    void SetReply(Reply value) {
        std::lock_guard lock(mutex);
        reply = value;
    }
    std::string Url() const { return http.Url(""); }
    std::string RequestedStamp() {
        std::lock_guard lock(mutex);
        return requestedStamp;
    }
    std::string AcceptEncoding() {
        std::lock_guard lock(mutex);
        return acceptEncoding;
    }

    std::atomic<int> versionRequests{0};
    std::atomic<int> textRequests{0};

private:
    // Compressed bodies go out as octet streams, which the server library leaves alone.
    void Answer(httplib::Response& response) {
        switch (reply) {
        case Reply::Gzip: response.set_content(Kestro::Compression::Gzip::Compress(DownloadedTexts), "application/octet-stream"); break;
        case Reply::Plain: response.set_content(DownloadedTexts, "application/json"); break;
        case Reply::Empty: response.set_content("[]", "application/json"); break;
        case Reply::ServerError: response.status = 500; break;
        case Reply::Oversized: response.set_content(std::string(4096, ' ') + DownloadedTexts, "application/json"); break;
        case Reply::GzipBomb:
            response.set_content(Kestro::Compression::Gzip::Compress(std::string(1 << 20, ' ') + DownloadedTexts),
                                 "application/octet-stream");
            break;
        }
    }

    TestSupport::TestHttpServer http;
    std::mutex mutex;
    Reply reply = Reply::Gzip;
    std::string requestedStamp;
    std::string acceptEncoding;
};

class TranslationDownloadTest : public ::testing::Test {
protected:
    std::int32_t ServerStamp() const { return *ModificationStamp::Parse(ServerDate); }

    // What the start-up does: create, load and register through the manager.
    TranslationModule& StartGame() {
        TranslationManager::Instance().Setup(*Engine::GameObject::Create("MODULES"), AppData{"KEY"});
        return *TranslationManager::Instance().Module();
    }
    void SetStoredStamp(std::int32_t stamp) {
        Platform::PlainPreferences::Shared().SetInt(TranslationModule::StampPreference, stamp);
        Platform::PlainPreferences::Shared().Save();
    }
    bool VersionsChecked() {
        return TranslationEnvironment::RunUntil([] { return TranslationManager::Instance().IsDone(); });
    }
    std::optional<std::string> StoredFile() const { return Engine::ReadWholeFile(environment.StoredFile()); }

    TranslationServer server;
    TranslationEnvironment environment{server.Url(), R"("TranslationMaxBytes": 2048)"};
};

TEST_F(TranslationDownloadTest, StampEqualToTheServersDownloadsAndWritesNothing) {
    SetStoredStamp(ServerStamp());
    TranslationModule& module = StartGame();
    EXPECT_EQ(module.GetTranslation("play"), "Play"); // the built-in copy, at once
    ASSERT_TRUE(VersionsChecked());
    TranslationEnvironment::RunFrames(5);

    EXPECT_EQ(server.versionRequests, 1);
    EXPECT_EQ(server.textRequests, 0);
    EXPECT_FALSE(StoredFile());
    EXPECT_EQ(module.ServerLastModifiedUnixTime(), ServerStamp());
    EXPECT_EQ(Kestro::Modules::Core::ModuleManager::GetModule<TranslationModule>(), &module);
}

class NewerTextsTest : public TranslationDownloadTest, public ::testing::WithParamInterface<Reply> {};

TEST_P(NewerTextsTest, AreDownloadedStoredAndAnnounced) {
    server.SetReply(GetParam());
    SetStoredStamp(ServerStamp() - 1);
    TranslationModule& module = StartGame();
    ASSERT_TRUE(VersionsChecked());
    int announced = 0;
    TranslationModule::OnLanguageLoaded().Add([&] { ++announced; });
    ASSERT_TRUE(TranslationEnvironment::RunUntil([&] { return environment.StoredStamp() == ServerStamp(); }));

    EXPECT_EQ(server.textRequests, 1);
    EXPECT_EQ(server.RequestedStamp(), std::to_string(ServerStamp()));
    EXPECT_EQ(server.AcceptEncoding(), "gzip");
    EXPECT_EQ(module.GetTranslation("play"), "Start");
    EXPECT_EQ(module.GetTranslation("loading"), "translation not found for loading");
    EXPECT_EQ(announced, 1);
    EXPECT_TRUE(TranslationModule::OnLanguageLoaded().Empty());
    EXPECT_EQ(StoredFile(),
              R"({"content":{"en":{"play":"Start","quit":"Quit"}},"last_modified":null,"lastLanguageCode":"en"})");
}

INSTANTIATE_TEST_SUITE_P(GzipOrPlain, NewerTextsTest, ::testing::Values(Reply::Gzip, Reply::Plain));

TEST_F(TranslationDownloadTest, EmptyReplyKeepsTheTextsButStoresTheStamp) {
    server.SetReply(Reply::Empty);
    TranslationModule& module = StartGame();
    ASSERT_TRUE(TranslationEnvironment::RunUntil([&] { return environment.StoredStamp() == ServerStamp(); }));

    EXPECT_EQ(module.GetTranslation("play"), "Play");
    ASSERT_TRUE(StoredFile());
    EXPECT_EQ(TranslationJson::ReadAllLanguageData(*StoredFile()).Find("en")->size(), 3u);
}

// A refused or oversized download is a failed one: texts kept, no file, no stamp; the next
// start of the game asks again.
TEST_F(TranslationDownloadTest, FailedDownloadsKeepTheStampSoTheNextStartRetries) {
    int attempts = 0;
    for (Reply failure : {Reply::ServerError, Reply::Oversized, Reply::GzipBomb}) {
        SCOPED_TRACE(static_cast<int>(failure));
        server.SetReply(failure);
        TranslationModule& module = StartGame();
        ++attempts;
        ASSERT_TRUE(VersionsChecked());
        ASSERT_TRUE(TranslationEnvironment::RunUntil([&] { return server.textRequests == attempts && !module.IsLoadingData(); }));
        TranslationEnvironment::RunFrames(3);
        EXPECT_EQ(module.GetTranslation("play"), "Play");
        EXPECT_FALSE(StoredFile());
        EXPECT_EQ(environment.StoredStamp(), 0);
        Engine::StaticReset::ResetAll(); // the game ends
        Platform::PlainPreferences::ResetShared();
    }
    server.SetReply(Reply::Gzip);
    TranslationModule& module = StartGame();
    ASSERT_TRUE(TranslationEnvironment::RunUntil([&] { return environment.StoredStamp() == ServerStamp(); }));
    EXPECT_EQ(module.GetTranslation("play"), "Start");
    EXPECT_EQ(server.textRequests, attempts + 1);
}

TEST_F(TranslationDownloadTest, WithoutStoredOrBuiltInTextsTheTextsAreDownloadedOnce) {
    TranslationModule& module = *Engine::GameObject::Create("MODULES")->AddComponent<TranslationModule>();
    module.translationDataResource = "LanguageData/absent";
    TranslationManager::Instance().SetModule(&module);
    module.SetTranslationModule("KEY", "0.1.0", false, "en");
    module.LoadLanguageData();
    EXPECT_FALSE(module.IsTranslationLoaded());
    Kestro::Modules::Core::ModuleManager::RegisterModule<TranslationModule>(&module);
    bool announced = false;
    TranslationModule::OnLanguageLoaded().Add([&] { announced = true; });

    ASSERT_TRUE(TranslationEnvironment::RunUntil([&] { return environment.StoredStamp() == ServerStamp(); }));
    TranslationEnvironment::RunFrames(5);
    EXPECT_EQ(server.textRequests, 1);
    EXPECT_TRUE(announced);
    EXPECT_EQ(module.GetTranslation("quit"), "Quit");
}

TEST_F(TranslationDownloadTest, UnreadableStoredTextsGiveWayToTheBuiltInCopyAndAreDownloadedAgain) {
    SetStoredStamp(ServerStamp());
    std::ofstream(environment.StoredFile()) << "{\"content\": {\"en\": ";
    TranslationModule& module = StartGame();
    EXPECT_EQ(module.GetTranslation("play"), "Play");
    ASSERT_TRUE(TranslationEnvironment::RunUntil([&] { return server.textRequests == 1 && StoredFile()->starts_with("{\"content\":{\"en\":{\"play\":\"Start\""); }));
    EXPECT_EQ(module.GetTranslation("play"), "Start");
}

// The build-time tool throws before it writes anything when a reply is missing or empty,
// so neither case can replace the built-in copy.
TEST_F(TranslationDownloadTest, BuildToolRefusesMissingAndEmptyReplies) {
    struct Case {
        const char* apiKey;
        const char* thrown;
        const char* logged;
    };
    const Case cases[] = {
        {"NOPE", "Could not download last modification timestamp!!",
         "Something went wrong trying to download last modification timestamp! \n Stacktrace: "},
        {"KEY", "The translation data was empty",
         "Something went wrong trying to download translation data! \n Stacktrace: "},
    };
    server.SetReply(Reply::Empty);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.apiKey);
        TestSupport::LogCapture log;
        try {
            TranslationModule::LoadTranslationIntoResources(c.apiKey, "0.1.0", true);
            ADD_FAILURE() << "no exception";
        } catch (const TranslationException& error) {
            EXPECT_EQ(error.Message(), c.thrown);
        }
        EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Info, std::string(c.logged) + c.thrown));
    }
    EXPECT_EQ(server.textRequests, 1);
    EXPECT_EQ(server.RequestedStamp(), std::to_string(ServerStamp()));
    EXPECT_EQ(server.AcceptEncoding(), "");
}

} // namespace
