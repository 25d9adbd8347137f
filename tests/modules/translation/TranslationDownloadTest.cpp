// The translation module against an in-process translation server.
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "support/TranslationTestServer.h"
#include "modules/translation/TranslationEnvironment.h"
#include "engine/assets/Resources.h"
#include "engine/base/StaticReset.h"
#include "engine/base/WholeFile.h"
#include "engine/scene/GameObject.h"
#include "modules/core/ModuleManager.h"
#include "modules/moduleManagement/TranslationManager.h"
#include "modules/translation/ModificationStamp.h"
#include "modules/translation/TranslationJson.h"

namespace TestSupport {
// How test lists show the parameter.
void PrintTo(TranslationTestServer::Reply reply, std::ostream* out) {
    *out << (reply == TranslationTestServer::Reply::Gzip ? "gzip" : "plain");
}
} // namespace TestSupport

namespace {

using namespace Kestro::Modules::Translation;
using Kestro::Skyrondel::Utility::ModuleManagement::AppData;
using Kestro::Skyrondel::Utility::ModuleManagement::TranslationManager;
using TestSupport::TranslationEnvironment;

using Reply = TestSupport::TranslationTestServer::Reply;
using TranslationServer = TestSupport::TranslationTestServer;
constexpr const char* ServerDate = TranslationServer::ServerDate;

// Runs the real module against a local server. The stored stamp, compared with the server's,
// decides whether texts are fetched, and the tests drive the exchange by stepping frames.
class TranslationDownloadTest : public ::testing::Test {
protected:
    // Parsed as local time by the same function the module's stamps are checked against, so the
    // tests hold in any time zone. The server's date must be readable, as the optional is
    // dereferenced unchecked.
    std::int32_t ServerStamp() const { return *ModificationStamp::Parse(ServerDate); }

    // What the start-up does: create, load and register through the manager.
    TranslationModule& StartGame() {
        TranslationManager::Instance().Setup(*Engine::GameObject::Create("MODULES"), AppData{"KEY"});
        return *TranslationManager::Instance().Module();
    }
    // Must run before StartGame. Save puts the value into the preferences file, which StoredStamp
    // reads through an object of its own.
    void SetStoredStamp(std::int32_t stamp) {
        Platform::PlainPreferences::Shared().SetInt(TranslationModule::StampPreference, stamp);
        Platform::PlainPreferences::Shared().Save();
    }
    // Frames have to run for the replies to arrive; the manager's done flag marks the end of the
    // check, not of a text download.
    bool VersionsChecked() {
        return TranslationEnvironment::RunUntil([] { return TranslationManager::Instance().IsDone(); });
    }
    // Empty when there is no stored file, which the tests use to prove that nothing was written.
    std::optional<std::string> StoredFile() const { return Engine::ReadWholeFile(environment.StoredFile()); }

    // Declared before the environment, whose initializer needs its URL. Destruction runs in
    // reverse, so the HTTP client is reset while the server still exists.
    TranslationServer server;
    // The small byte limit lets the oversized replies fail without large test data.
    TranslationEnvironment environment{server.Url(), R"("TranslationMaxBytes": 2048)"};
};

TEST_F(TranslationDownloadTest, StampEqualToTheServersDownloadsAndWritesNothing) {
    SetStoredStamp(ServerStamp());
    TranslationModule& module = StartGame();
    EXPECT_EQ(module.GetTranslation("play"), "Play"); // the built-in copy, at once
    ASSERT_TRUE(VersionsChecked());
    // Extra frames give an unwanted download time to show up in the counters below.
    TranslationEnvironment::RunFrames(5);

    EXPECT_EQ(server.versionRequests, 1);
    EXPECT_EQ(server.textRequests, 0);
    EXPECT_FALSE(StoredFile());
    EXPECT_EQ(module.ServerLastModifiedUnixTime(), ServerStamp());
    EXPECT_EQ(Kestro::Modules::Core::ModuleManager::GetModule<TranslationModule>(), &module);
}

// Runs the same test for a compressed and a plain reply, which must end in the same texts and
// file.
class NewerTextsTest : public TranslationDownloadTest, public ::testing::WithParamInterface<Reply> {};

TEST_P(NewerTextsTest, AreDownloadedStoredAndAnnounced) {
    server.SetReply(GetParam());
    // One second behind the server is already enough to cause a download.
    SetStoredStamp(ServerStamp() - 1);
    TranslationModule& module = StartGame();
    ASSERT_TRUE(VersionsChecked());
    // Added after the version check, so the announcement of the texts loaded at start-up is not
    // counted.
    int announced = 0;
    TranslationModule::OnLanguageLoaded().Add([&] { ++announced; });
    ASSERT_TRUE(TranslationEnvironment::RunUntil([&] { return environment.StoredStamp() == ServerStamp(); }));

    EXPECT_EQ(server.textRequests, 1);
    // The request carries the server's new stamp, not the stored one, which is a second older.
    EXPECT_EQ(server.RequestedStamp(), std::to_string(ServerStamp()));
    EXPECT_EQ(server.AcceptEncoding(), "gzip");
    EXPECT_EQ(module.GetTranslation("play"), "Start");
    // The downloaded texts hold just "play" and "quit", so this key gets the message for a missing
    // text.
    EXPECT_EQ(module.GetTranslation("loading"), "translation not found for loading");
    EXPECT_EQ(announced, 1);
    // Raising the event drops its listeners; one that wants the next load has to be added again.
    EXPECT_TRUE(TranslationModule::OnLanguageLoaded().Empty());
    EXPECT_EQ(StoredFile(),
              R"({"content":{"en":{"play":"Start","quit":"Quit"}},"last_modified":null,"lastLanguageCode":"en"})");
}

INSTANTIATE_TEST_SUITE_P(GzipOrPlain, NewerTextsTest, ::testing::Values(Reply::Gzip, Reply::Plain),
                         [](const auto& info) { return std::string(info.param == Reply::Gzip ? "Gzip" : "Plain"); });

TEST_F(TranslationDownloadTest, EmptyReplyKeepsTheTextsButStoresTheStamp) {
    server.SetReply(Reply::Empty);
    TranslationModule& module = StartGame();
    // Storing the stamp on an empty reply keeps the next start from asking for the same texts
    // again.
    ASSERT_TRUE(TranslationEnvironment::RunUntil([&] { return environment.StoredStamp() == ServerStamp(); }));

    EXPECT_EQ(module.GetTranslation("play"), "Play");
    ASSERT_TRUE(StoredFile());
    const auto builtIn = TranslationJson::ReadAllLanguageData(*Engine::Resources::Load(TranslationModule::BuiltInResource));
    // Compared as parsed tables, because the stored file is written compactly and the built-in
    // copy may be laid out differently.
    EXPECT_EQ(*TranslationJson::ReadAllLanguageData(*StoredFile()).Find("en"), *builtIn.Find("en"));
}

// A refused or oversized download is a failed one: texts kept, no file, no stamp; the next
// start of the game asks again.
TEST_F(TranslationDownloadTest, FailedDownloadsKeepTheStampSoTheNextStartRetries) {
    // The server's counter runs on across the restarts, so the expected count grows with each
    // failure: 1, 2, 3, then 4 for the good reply.
    int attempts = 0;
    for (Reply failure : {Reply::ServerError, Reply::Oversized, Reply::GzipBomb}) {
        SCOPED_TRACE(static_cast<int>(failure));
        server.SetReply(failure);
        TranslationModule& module = StartGame();
        ++attempts;
        ASSERT_TRUE(VersionsChecked());
        // The request is counted before its reply has been handled, so the wait also needs the
        // module to have stopped loading.
        ASSERT_TRUE(TranslationEnvironment::RunUntil([&] { return server.textRequests == attempts && !module.IsLoadingData(); }));
        TranslationEnvironment::RunFrames(3);
        EXPECT_EQ(module.GetTranslation("play"), "Play");
        EXPECT_FALSE(StoredFile());
        // Zero is what StoredStamp returns when no stamp was saved.
        EXPECT_EQ(environment.StoredStamp(), 0);
        Engine::StaticReset::ResetAll(); // the game ends
        // Makes the next start read the preferences from disk, as a new process would.
        Platform::PlainPreferences::ResetShared();
    }
    server.SetReply(Reply::Gzip);
    TranslationModule& module = StartGame();
    ASSERT_TRUE(TranslationEnvironment::RunUntil([&] { return environment.StoredStamp() == ServerStamp(); }));
    EXPECT_EQ(module.GetTranslation("play"), "Start");
    EXPECT_EQ(server.textRequests, attempts + 1);
}

TEST_F(TranslationDownloadTest, WithoutStoredOrBuiltInTextsTheTextsAreDownloadedOnce) {
    // Built by hand because the resource name has to be changed before the texts are loaded, and
    // StartGame loads them at once.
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
    // More frames after success would reveal a second download.
    TranslationEnvironment::RunFrames(5);
    EXPECT_EQ(server.textRequests, 1);
    EXPECT_TRUE(announced);
    EXPECT_EQ(module.GetTranslation("quit"), "Quit");
}

TEST_F(TranslationDownloadTest, UnreadableStoredTextsGiveWayToTheBuiltInCopyAndAreDownloadedAgain) {
    // An equal stamp would normally prevent the download, so the request below is due to the
    // broken file alone.
    SetStoredStamp(ServerStamp());
    // The temporary stream closes at the end of this statement, so the cut-off JSON is on disk
    // before the game starts.
    std::ofstream(environment.StoredFile()) << "{\"content\": {\"en\": ";
    TranslationModule& module = StartGame();
    EXPECT_EQ(module.GetTranslation("play"), "Play");
    ASSERT_TRUE(TranslationEnvironment::RunUntil([&] { return server.textRequests == 1 && StoredFile()->starts_with("{\"content\":{\"en\":{\"play\":\"Start\""); }));
    EXPECT_EQ(module.GetTranslation("play"), "Start");
}

TEST_F(TranslationDownloadTest, BuildToolRefusesMissingAndEmptyReplies) {
    // The logged text is a prefix; the exception's message is appended to it before the
    // comparison.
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
            // The build-time path needs no frames: it returns or throws within the call.
            TranslationModule::LoadTranslationIntoResources(c.apiKey, "0.1.0", true);
            ADD_FAILURE() << "no exception";
        } catch (const TranslationException& error) {
            EXPECT_EQ(error.Message(), c.thrown);
        }
        EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Info, std::string(c.logged) + c.thrown));
    }
    // "NOPE" fails at the version step and asks for no texts, so the single request comes from
    // "KEY".
    EXPECT_EQ(server.textRequests, 1);
    EXPECT_EQ(server.RequestedStamp(), std::to_string(ServerStamp()));
    // Unlike the running game, this path does not ask for gzip.
    EXPECT_EQ(server.AcceptEncoding(), "");
}

} // namespace
