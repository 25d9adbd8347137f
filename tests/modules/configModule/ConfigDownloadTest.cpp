// The configuration module against an in-process server over the socket.
#include "modules/configModule/ConfigModule.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>

#include "support/ConfigTestServer.h"
#include "support/FileSizeLimit.h"
#include "support/RefusingAddress.h"
#include "engine/assets/Resources.h"
#include "engine/base/WholeFile.h"
#include "engine/scene/GameObject.h"
#include "modules/configModule/ConfigMeta.h"
#include "modules/configModule/server/ConfigServerAddress.h"
#include "platform/DataDirectory.h"
#include "platform/HttpClient.h"
#include "platform/Settings.h"
#include "support/EngineFixture.h"
#include "support/TemporaryDirectory.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace Kestro::Modules::ConfigModule;
using ConfigModuleTesting::ConfigTestServer;

// Each sheet has its own Id, so content written under the wrong name would show. On disk the names
// are lower case: "Level" becomes the file "level".
const std::map<std::string, std::string> Sheets = {{"Level", R"([{"Id": 1}])"}, {"Skins", R"([{"Id": 2}])"},
    {"Colors", R"([{"Id": 3}])"}, {"Variables", R"([{"Id": 4}])"}, {"Notifications", R"([{"Id": 5}])"}};
// Equals 1772712000 in Unix seconds, the number the sheet request is expected to carry.
constexpr const char* Date = "2026-03-05T12:00:00Z";

class ConfigDownloadTest : public ::testing::Test {
protected:
    // The settings are replaced before the shared HTTP client is reset, so no client made under
    // the former timeouts stays in use. With one second for connecting and for the whole request,
    // the tests with a silent server end quickly.
    void SetUp() override {
        Platform::DataDirectory::SetCommandLineOption(directory.Path().string());
        const fs::path overrides = settingsDirectory.Path() / "settings.json";
        std::ofstream(overrides) << R"({"HttpConnectTimeoutSeconds": 1, "HttpTotalTimeoutSeconds": 1})";
        Platform::Settings::SetCurrent(Platform::Settings::Load(Platform::Settings::DefaultsFile(), overrides));
        Platform::HttpClient::ResetShared();
        server.SetVersionList("[" + ConfigTestServer::Version("7", "1.0.3", true, Date) + "]");
        server.SetSheets(Sheets);
        StartRun();
    }
    // Runs after each test and looks through all captured log lines, so a message that prints the
    // API token fails whichever test caused it, even with debug logs switched on.
    void TearDown() override {
        Platform::HttpClient::ResetShared();
        Platform::Settings::ResetCurrent();
        for (const auto& line : log.Lines())
            EXPECT_EQ(line.message.find(ConfigTestServer::Token), std::string::npos) << line.message;
    }

    // A fresh module on the same data directory, as on the game's next start.
    void StartRun(const std::string& baseUrl = "") {
        // Only the events start afresh. The finished counter keeps counting across runs, which is
        // why a second successful download in one test expects 2.
        events.clear();
        module = Engine::GameObject::Create("Loader")->AddComponent<ConfigModule>();
        // Tests write into the Config directory right after SetUp, so registration has to come
        // before them.
        module->OnRegister();
        module->ShowDebugLogs(true);
        module->SetWebServer(baseUrl.empty() ? server.BaseUrl() : baseUrl);
        module->SetApiToken(ConfigTestServer::Token);
        module->SetGameConfigVersion("1.0.0");
        module->SetDevelopMode(true);
        // Combining keeps the handlers that are already there; setting the lambda alone would
        // replace them.
        module->SetConfigDownloadHandler(module->ConfigDownloadHandler().Combine(
            [this](IConfigModule&, const ConfigServerHandlerArgs& args) { events.push_back(args); }));
    }
    void Frame() {
        // Gives the network a few milliseconds before each engine step, so the loops below do not
        // use up their frames before a reply can arrive.
        Platform::HttpClient::Shared().Wait(5ms);
        Engine::Runtime::Step(0.02f);
    }
    // Runs frames until the download event came, and some more so that a second would show.
    void RunUntilEvent(std::vector<ConfigServerHandlerArgs>& which) {
        // The limit is real time, not frames, and lies well above the one-second request timeout.
        // If it passes, the vector stays empty and the caller's size check fails.
        const auto giveUp = std::chrono::steady_clock::now() + 10s;
        while (which.empty() && std::chrono::steady_clock::now() < giveUp) Frame();
        for (int i = 0; i < 5; ++i) Frame();
    }
    ConfigServerHandlerArgs Download(bool useCache = true) {
        // The callback is counted apart from the event because it runs only on success: failed
        // downloads raise an event but leave the counter alone.
        module->DownloadAll(useCache, [this] { ++finished; });
        RunUntilEvent(events);
        EXPECT_EQ(events.size(), 1u) << "one download event per download";
        // EXPECT_EQ does not stop the test, so an empty list can reach this line, and front() on
        // it would be undefined.
        return events.empty() ? ConfigServerHandlerArgs{} : events.front();
    }
    fs::path SheetDirectory() const { return directory.Path() / "Config"; }
    std::string SheetText(const std::string& name) const {
        // A file that is absent gives a text no sheet contains, so a comparison fails readably
        // where dereferencing an empty optional would not.
        return Engine::ReadWholeFile(SheetDirectory() / name).value_or("<missing>");
    }
    std::vector<std::string> SheetDirectoryNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(SheetDirectory())) names.push_back(entry.path().filename().string());
        // Directory iteration has no fixed order, and the tests compare whole lists.
        std::sort(names.begin(), names.end());
        return names;
    }

    TestSupport::TemporaryDirectory directory;
    TestSupport::TemporaryDirectory settingsDirectory;
    TestSupport::LogCapture log;
    ConfigTestServer server;
    ConfigModule* module = nullptr;
    std::vector<ConfigServerHandlerArgs> events;
    int finished = 0;
};

TEST_F(ConfigDownloadTest, FullDownloadWritesTheSheetsAndTheCacheRecord) {
    ConfigServerHandlerArgs result = Download();
    EXPECT_TRUE(result.Success);
    EXPECT_EQ(result.File, DownloadType::ConfigFile);
    EXPECT_NE(result.Response.find("\"configs\""), std::string::npos);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(SheetDirectoryNames(), (std::vector<std::string>{"colors", "level", "notifications", "skins", "variables"}));
    EXPECT_EQ(SheetText("level"), R"([{"Id": 1}])");

    auto requests = server.Requests();
    // A fatal check, because the lines below index both requests: first the version list, then the
    // sheets.
    ASSERT_EQ(requests.size(), 2u);
    // Checks only the form of the suffix: a year 20xx, two numbers without leading zeros, a dash
    // and one or two digits. "$202635-9" fits, while "$20260305-9" does not because of its zeros.
    EXPECT_TRUE(std::regex_match(requests[0].path,
        std::regex(std::string("/api/project/") + ConfigTestServer::Token + R"(/versions\$20[0-9]{2}[1-9][0-9]?[1-9][0-9]?-[0-9]{1,2})")))
        << requests[0].path;
    // The suffix is the version's own date in Unix seconds, so a version published again with a
    // new date gets a different path.
    EXPECT_EQ(requests[1].path, std::string("/api/project/") + ConfigTestServer::Token + "/config/1.0.3/structured$1772712000");

    std::shared_ptr<VersionMeta> cached;
    // The record is stored under the version's id "7", not under its number "1.0.3".
    ASSERT_TRUE(module->VersionCache->TryGetCachedEntity("7", cached));
    EXPECT_EQ(cached->version, "1.0.3");
    ASSERT_EQ(cached->LocalFiles.size(), 5u);
    for (const auto& file : cached->LocalFiles) {
        EXPECT_EQ(file.Path, "Config/") << "relative to the data directory, which may move";
        // The recorded time has to match the file on disk, because ValidateConfig further down
        // compares them and a file changed later would no longer agree.
        EXPECT_EQ(file.Creation, CachedFile::LocalWriteTime(module->LocalFilePath + file.Name));
    }
    EXPECT_TRUE(module->ValidateConfig());
}

// Follows the count of sheet requests through successive runs on one data directory: 1 after the
// first download, still 1 on a cache hit, 2 after a file was deleted, 3 after the date changed and
// 4 when the cache is bypassed.
TEST_F(ConfigDownloadTest, CachedVersionIsUsedUntilItsDateChangesOrAFileGoes) {
    Download();
    StartRun();
    ConfigServerHandlerArgs cached = Download();
    EXPECT_TRUE(cached.Success);
    // On a cache hit the event names the version step, since no sheets were fetched. The tests
    // tell a hit from a real download by this value.
    EXPECT_EQ(cached.File, DownloadType::VersionMeta);
    EXPECT_EQ(server.SheetRequests(), 1);
    EXPECT_EQ(finished, 2);

    // One missing file is enough to make the whole cached version unusable, so all sheets are
    // fetched again.
    fs::remove(SheetDirectory() / "skins");
    StartRun();
    EXPECT_EQ(Download().File, DownloadType::ConfigFile);
    EXPECT_EQ(server.SheetRequests(), 2);
    EXPECT_EQ(SheetText("skins"), R"([{"Id": 2}])");

    // Id and version number stay the same; only the date differs, and that alone has to cause a
    // new download.
    server.SetVersionList("[" + ConfigTestServer::Version("7", "1.0.3", true, "2026-03-06T08:00:00Z") + "]");
    StartRun();
    EXPECT_EQ(Download().File, DownloadType::ConfigFile);
    EXPECT_EQ(server.SheetRequests(), 3);
    // A hit here shows that the download above also stored the new date. With the old one still in
    // the record, each start would download again.
    StartRun();
    EXPECT_EQ(Download().File, DownloadType::VersionMeta);

    StartRun();
    EXPECT_EQ(Download(false).File, DownloadType::ConfigFile); // no cache: always downloads
    EXPECT_EQ(server.SheetRequests(), 4);
}

// Takes each way a reply can be wrong through a full run. A run must end in one failure event,
// leave the old sheet as it was and not call the finished callback.
TEST_F(ConfigDownloadTest, EveryFailureReachesTheEventOnceAndKeepsTheOldSheets) {
    struct Case {
        const char* what;
        std::string versions;
        int versionStatus;
        std::string sheets;
        int sheetsStatus;
        ServerFailReasons reasons;
        // The step at which the run fails. A bad date counts as a sheet failure although no sheets
        // are requested, because the date is needed to build that request.
        DownloadType file;
        bool sheetsRequested;
    };
    const std::string good = "[" + ConfigTestServer::Version("7", "1.0.3", true, Date) + "]";
    const std::string errorBody = R"({"message":"Invalid token","code":0})";
    const std::vector<Case> cases = {
        {"no fitting version", "[" + ConfigTestServer::Version("8", "1.2.0", true, Date) + "]", 200, "", 200,
            ServerFailReasons::NoConfigsAvailable, DownloadType::VersionMeta, false},
        {"empty list", "[]", 200, "", 200, ServerFailReasons::NoConfigsAvailable, DownloadType::VersionMeta, false},
        {"error body", errorBody, 401, "", 200, ServerFailReasons::NoConfigsAvailable, DownloadType::VersionMeta, false},
        {"not JSON", "<html>busy</html>", 200, "", 200, ServerFailReasons::Various, DownloadType::VersionMeta, false},
        {"version part not a number", "[" + ConfigTestServer::Version("8", "1.x.0", true, Date) + "]", 200, "", 200,
            ServerFailReasons::Various, DownloadType::VersionMeta, false},
        {"bad date", "[" + ConfigTestServer::Version("8", "1.0.3", true, "yesterday") + "]", 200, "", 200,
            ServerFailReasons::Various, DownloadType::ConfigFile, false},
        {"sheets error body", good, 200, errorBody, 500, ServerFailReasons::Various, DownloadType::ConfigFile, true},
        {"sheets not JSON", good, 200, "{\"configs\": [", 200, ServerFailReasons::Various, DownloadType::ConfigFile, true},
        {"unknown sheet name", good, 200, R"({"configs": [{"Name": "Level", "Content": "[]"}, {"Name": "../../evil", "Content": "x"}]})",
            200, ServerFailReasons::Various, DownloadType::ConfigFile, true},
    };
    // Stands for a sheet from an earlier run. No case may change it, so it is written once before
    // the loop.
    std::ofstream(SheetDirectory() / "level") << "old";
    for (const Case& c : cases) {
        server.SetVersionList(c.versions, c.versionStatus);
        server.SetSheetsReply(c.sheets, c.sheetsStatus);
        // The server lives through all cases and its count only grows, so each case looks at the
        // difference.
        const int sheetRequestsBefore = server.SheetRequests();
        StartRun();
        ConfigServerHandlerArgs result = Download();
        EXPECT_FALSE(result.Success) << c.what;
        EXPECT_EQ(result.Reasons, c.reasons) << c.what;
        EXPECT_EQ(result.File, c.file) << c.what;
        EXPECT_EQ(server.SheetRequests() - sheetRequestsBefore, c.sheetsRequested ? 1 : 0) << c.what;
        // Matters most for the unknown sheet name: there a valid "Level" with content "[]" comes
        // first, and it must not be written either. One bad name rejects the whole reply.
        EXPECT_EQ(SheetDirectoryNames(), std::vector<std::string>{"level"}) << c.what;
        EXPECT_EQ(SheetText("level"), "old") << c.what;
    }
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(fs::exists(directory.Path() / "evil"));
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Error, "Could not parse datetime, check format! "));
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Error,
        "Could not deserialize server response with serializer \"DefaultSerializer\". Input was: \n{\"configs\": ["));
}

TEST_F(ConfigDownloadTest, AFailedWriteLeavesTheOldSheetsAndReportsVarious) {
    std::ofstream(SheetDirectory() / "level") << "old";
    ConfigServerHandlerArgs result;
    {
        // The limit covers only the download. It ends with this block, so the checks and the
        // teardown run without it.
        TestSupport::FileSizeLimit full(0); // no staged sheet can be written
        result = Download();
    }
    EXPECT_FALSE(result.Success);
    EXPECT_EQ(result.Reasons, ServerFailReasons::Various);
    EXPECT_EQ(SheetText("level"), "old");
    EXPECT_EQ(SheetDirectoryNames(), (std::vector<std::string>{"level"}));
    // Without a record the next start downloads again. A record here would pass off the old sheets
    // as version 7.
    EXPECT_FALSE(module->VersionCache->HasCached("7"));
}

TEST_F(ConfigDownloadTest, NetworkFailuresEndInOneEvent) {
    ConfigServerHandlerArgs refused;
    {
        // Must outlive the download, so both share this block.
        TestSupport::RefusingAddress refusing;
        StartRun(refusing.BaseUrl());
        refused = Download();
    }
    EXPECT_EQ(refused.Reasons, ServerFailReasons::Various);
    EXPECT_EQ(refused.Response.rfind("Error ", 0), 0u) << refused.Response;

    // The connection is accepted this time but no reply comes, so the one-second total timeout
    // ends the request. That is reported as ConnectionTimeOut, while a refused connection counts
    // as Various.
    server.NeverAnswer();
    StartRun();
    ConfigServerHandlerArgs silent = Download();
    EXPECT_FALSE(silent.Success);
    EXPECT_EQ(silent.Reasons, ServerFailReasons::ConnectionTimeOut);
    EXPECT_EQ(finished, 0);
}

TEST_F(ConfigDownloadTest, WithoutAServerAddressNothingIsRequestedAndOneFailureComes) {
    module->SetWebServer("");
    ConfigServerHandlerArgs noServer = Download();
    EXPECT_FALSE(noServer.Success);
    EXPECT_EQ(noServer.Reasons, ServerFailReasons::Various);
    EXPECT_TRUE(server.Requests().empty());
    // The empty request list shows that nothing reached this server; the log shows that no request
    // was tried and failed on the way either.
    for (const auto& line : log.Lines()) EXPECT_EQ(line.message.find("Request error"), std::string::npos) << line.message;
}

TEST_F(ConfigDownloadTest, AThrowingListenerEndsTheRoutineAndTheFilesStay) {
    // Added behind the fixture's own handler, which therefore records the event before this one
    // throws. That is why Download still counts one event.
    module->SetConfigDownloadHandler(module->ConfigDownloadHandler().Combine(
        [](IConfigModule&, const ConfigServerHandlerArgs&) { throw Engine::InvalidOperationException("cannot convert"); }));
    Download();
    EXPECT_EQ(finished, 0); // onFinished comes after the event, which failed
    EXPECT_EQ(SheetText("level"), R"([{"Id": 1}])");
    // Files and record are both complete before the event is raised, so a failing listener costs
    // no data and the next start can use the cache.
    EXPECT_TRUE(module->VersionCache->HasCached("7"));
}

TEST_F(ConfigDownloadTest, UploadSendsTheTokenOnlyInItsHeader) {
    std::vector<ConfigServerHandlerArgs> uploads;
    module->SetConfigUploadHandler(module->ConfigUploadHandler().Combine(
        [&uploads](IConfigModule&, const ConfigServerHandlerArgs& args) { uploads.push_back(args); }));
    module->Upload("Level", R"([{"Name": "Größe"}])");
    RunUntilEvent(uploads);
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_TRUE(uploads[0].Success);
    EXPECT_EQ(uploads[0].Response, R"({"message":"imported","code":1})");
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    // Unlike the download paths, this one has no token in it; the token travels in the apikey
    // header checked next.
    EXPECT_EQ(requests[0].path, "/api/project/config/import/json");
    EXPECT_EQ(requests[0].apikey, ConfigTestServer::Token);
    // Comparing the whole map also shows that no further field is sent, such as the token. The
    // version number is the one given to SetGameConfigVersion, and the non-ASCII letters must come
    // through unchanged.
    EXPECT_EQ(requests[0].form, (std::map<std::string, std::string>{
                                    {"configName", "Level"}, {"data", R"([{"Name": "Größe"}])"}, {"versionNumber", "1.0.0"}}));

    server.NeverAnswer(); // a failed upload reports through the upload event, not the download event
    // RunUntilEvent waits only while the list is empty, so a leftover entry would end the wait at
    // once.
    uploads.clear();
    module->Upload("Level", "[]");
    RunUntilEvent(uploads);
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].Reasons, ServerFailReasons::ConnectionTimeOut);
    EXPECT_TRUE(events.empty());
}

TEST_F(ConfigDownloadTest, LatestMetaAndTheSingleSheetRequest) {
    std::optional<VersionMeta> latest;
    module->DownloadLatestMeta([&latest](const VersionMeta& meta) { latest = meta; });
    // The result comes through a callback and not as an event, so RunUntilEvent cannot wait for
    // it. The time limit keeps a lost callback from hanging the test.
    const auto giveUp = std::chrono::steady_clock::now() + 10s;
    while (!latest && std::chrono::steady_clock::now() < giveUp) Frame();
    ASSERT_TRUE(latest);
    EXPECT_EQ(latest->id, "7");
    EXPECT_TRUE(events.empty());

    module->DownloadConfig("Level", "1.0.3");
    // The outcome shows only in the log, so frames run until the message appears, at most 20.
    for (int i = 0; i < 20 && !log.Contains(Engine::ConsoleSeverity::Exception, "missing"); ++i) Frame();
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Exception, "missing"));
}

TEST_F(ConfigDownloadTest, EditorToolWritesTheNewestSheetsIntoTheResources) {
    // The folder lies in the real assets directory, so the process id keeps test runs going on at
    // the same time apart.
    const std::string folder = "test-config-download-" + std::to_string(::getpid());
    const fs::path target = Engine::Resources::AssetsDirectory() / folder;
    // Version 1.0.12 is newer than 1.0.9 only when the parts are compared as numbers; as text it
    // would sort first. It must also win although its flag is false.
    server.SetVersionList("[" + ConfigTestServer::Version("1", "1.0.9", true, Date) + "," +
                          ConfigTestServer::Version("2", "1.0.12", false, Date) + "]");
    module->DownloadAllToResources(folder);
    // The text is read and the folder removed before anything is checked, so a failed expectation
    // leaves nothing in the assets.
    auto level = Engine::Resources::Load(folder + "/Level");
    fs::remove_all(target);
    EXPECT_EQ(level, R"([{"Id": 1}])");
    // Unlike the download at run time, this path ends without a "$" suffix.
    EXPECT_EQ(server.Requests().back().path, std::string("/api/project/") + ConfigTestServer::Token + "/config/1.0.12/structured");

    // An empty list and an error object are refused with different messages. Only the start of
    // each message is compared, so details may follow it.
    const std::vector<std::pair<std::string, std::string>> refusals = {
        {"[]", "Impossible null ref exception!"},
        {R"({"message":"none","code":3})", "No versions configured."},
    };
    for (const auto& [versions, message] : refusals) {
        server.SetVersionList(versions);
        try {
            module->DownloadAllToResources(folder);
            ADD_FAILURE() << versions;
        } catch (const ConfigException& e) {
            EXPECT_EQ(std::string(e.what()).rfind(message, 0), 0u) << e.what();
        }
    }
    module->SetApiToken("wrong"); // the server answers 401
    EXPECT_THROW(module->DownloadAllToResources(folder), ConfigException);
    // The folder was removed above, so this shows that none of the refused calls created it again.
    EXPECT_FALSE(fs::exists(target));
}

} // namespace
