/*
 * Checks what the attribution handler sends by giving it a fake service that writes its calls down
 * in order. Creating the handler starts the service, so a fake has to be installed first. The
 * tracked events carry a user id and a game id, and some of them go out once per install. What
 * must last, the user id and the record of sent events, is kept under a temporary data directory.
 * Restart imitates a new run by dropping the objects in memory while that directory stays.
 */
#include "services/attribution/AttributionHandler.h"

#include "FakeAttributionService.h"
#include "engine/base/StaticReset.h"
#include "engine/scene/GameObject.h"
#include "platform/DataDirectory.h"
#include "platform/PlainPreferences.h"
#include "platform/Settings.h"
#include "support/EngineFixture.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

class AttributionHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::DataDirectory::SetCommandLineOption((temporary.Path() / "data").string());
        // Reset after the directory is set, so the next use reads from the new directory and not
        // from values left in memory.
        Platform::PlainPreferences::ResetShared();
        Install();
    }
    void TearDown() override {
        Platform::Settings::ResetCurrent();
        Platform::PlainPreferences::ResetShared();
        Platform::DataDirectory::Reset();
    }

    // A new fake starts with empty lists, so after this call the tests see just what was sent
    // since.
    void Install() {
        service = std::make_shared<FakeAttributionService>();
        Platform::IAttributionService::Install(service);
    }

    // A handler as the start-up loader adds it: created, it starts the service.
    static AttributionHandler& CreateHandler() {
        return *Engine::GameObject::Create("Loader")->AddComponent<AttributionHandler>();
    }

    // Every process-wide object dropped and the preference file read again.
    AttributionHandler& Restart() {
        // Install follows ResetAll, which drops process-wide objects, and comes before the
        // handler, which starts the service on creation. A handler pointer from before is out of
        // date afterwards; use the one returned.
        Engine::StaticReset::ResetAll();
        Platform::PlainPreferences::ResetShared();
        Install();
        return CreateHandler();
    }

    // Swaps the current settings, and the handler goes by them at the next event, so a test can
    // change the network half way without a restart. The temporary stream closes the file before
    // Load reads it.
    void SetReachable(bool reachable) {
        const std::filesystem::path overrides = temporary.Path() / "run.json";
        std::ofstream(overrides) << R"({"NetworkReachable": )" << (reachable ? "true" : "false") << "}";
        Platform::Settings::SetCurrent(Platform::Settings::Load(Platform::Settings::DefaultsFile(), overrides));
    }

    TestSupport::TemporaryDirectory temporary;
    std::shared_ptr<FakeAttributionService> service;
};

TEST_F(AttributionHandlerTest, CreationStartsTheServiceOnceWithTheSessionParameters) {
    // In place before the handler is made, so the lines logged at start-up are searched for the
    // ids as well.
    TestSupport::LogCapture log;
    AttributionHandler& handler = CreateHandler();
    EXPECT_EQ(AttributionHandler::Instance(), &handler);
    const std::string userId = Platform::PlainPreferences::Shared().GetString(AttributionHandler::UserKey);
    ASSERT_FALSE(userId.empty());
    // The list fixes the order: both session parameters are set before start.
    EXPECT_EQ(service->calls, (std::vector<std::string>{"requestAdvertisingId", "session userID=" + userId,
                                                        "session puregameID=30417", "start q8w3e5r7t2y4 production"}));
    // A second Initialize must do nothing: the count stays at the four calls made on creation.
    handler.Initialize();
    EXPECT_EQ(service->calls.size(), 4u);

    handler.OnApplicationPause(true);
    handler.OnApplicationPause(false);
    EXPECT_EQ(service->calls.back(), "resume");
    EXPECT_EQ(service->calls[service->calls.size() - 2], "pause");
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.message.find("ad-id-1234"), std::string::npos) << line.message;
        EXPECT_EQ(line.message.find(userId), std::string::npos) << line.message;
    }
}

TEST_F(AttributionHandlerTest, EachVideoAndTapEventCarriesItsTokenAndTheIds) {
    AttributionHandler& handler = CreateHandler();
    const std::string ids = " userID=" + handler.GetUserId() + " puregameID=30417";
    struct Case {
        // A pointer to a member function lets one loop run events that differ in method and token
        // alone.
        void (AttributionHandler::*send)();
        const char* token;
    };
    const Case cases[] = {{&AttributionHandler::SendNotificationClicked, "nc5p0d"},
                          {&AttributionHandler::SendSecondChanceVideoEvent, "sc9q6e"},
                          {&AttributionHandler::SendMultiplyStarsVideoEvent, "ms2r4f"},
                          {&AttributionHandler::SendShopStarsVideoEvent, "ss6t1g"},
                          {&AttributionHandler::SendGameOverVideoEvent, "go8v3h"}};
    for (const Case& c : cases) {
        (handler.*c.send)();
        EXPECT_EQ(service->tracked.back(), std::string("track ") + c.token + ids);
        // The tracked event is the last call; the one before it shows that the service was told it
        // is online first.
        EXPECT_EQ(service->calls[service->calls.size() - 2], "online");
    }
    EXPECT_EQ(service->tracked.size(), 5u);
}

TEST_F(AttributionHandlerTest, OnceOnlyEventsAreSentOncePerInstallAcrossRestarts) {
    TestSupport::LogCapture log;
    AttributionHandler* handler = &CreateHandler();
    const std::string ids = " userID=" + handler->GetUserId() + " puregameID=30417";
    handler->SendSkinBoughtEvent(3);
    handler->SendSkinBoughtEvent(3);
    // The recorded name runs one ahead of the skin here: skinId=3 is blocked as SkinBought4.
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Info, "blocked duplicate event SkinBought4"));
    handler->SendSkinUnlockEvent(5);
    // Another value is another event, so 6 goes out although 5 was sent.
    handler->SendSkinUnlockEvent(6);
    EXPECT_EQ(service->tracked, (std::vector<std::string>{"track sb1w7j skinId=3" + ids, "track la3n8c value=5" + ids,
                                                          "track la3n8c value=6" + ids}));
    // Something has to reach the disk, or the block could not outlast the restart.
    EXPECT_TRUE(std::filesystem::exists(Platform::DataDirectory::Get() / "aue"));

    handler = &Restart();
    TestSupport::LogCapture logAfterRestart; // the restart dropped the first capture
    handler->SendSkinBoughtEvent(3);
    handler->SendSkinUnlockEvent(5);
    handler->SendSkinBoughtEvent(4);
    // The new fake saw one event: 3 and 5 were blocked from the stored record and 4 was new. ids
    // was built before the restart, so the user id has to be the same too.
    EXPECT_EQ(service->tracked, std::vector<std::string>{"track sb1w7j skinId=4" + ids});
    EXPECT_TRUE(logAfterRestart.Contains(Engine::ConsoleSeverity::Info, "blocked duplicate event LevelAchieved22"));
}

TEST_F(AttributionHandlerTest, OfflineEventsAreDroppedAndOnceOnlyOnesCanComeAgain) {
    AttributionHandler& handler = CreateHandler();
    SetReachable(false);
    handler.SendShopStarsVideoEvent();
    // An event that could not go out must not be recorded as sent, or the same skin would be
    // blocked below once the network is back.
    handler.SendSkinBoughtEvent(3);
    EXPECT_TRUE(service->tracked.empty());
    EXPECT_EQ(service->calls.back(), "offline");

    SetReachable(true);
    handler.SendSkinBoughtEvent(3);
    ASSERT_EQ(service->tracked.size(), 1u);
    // rfind with position 0 tests whether the text starts this way; the ids that follow are left
    // out of the comparison.
    EXPECT_EQ(service->tracked[0].rfind("track sb1w7j skinId=3", 0), 0u);
}

TEST_F(AttributionHandlerTest, TheUserIdIsMadeOnceAndKeptAcrossRestarts) {
    AttributionHandler& handler = CreateHandler();
    // Copied into a string of its own, since Restart drops the handler it came from.
    const std::string id = handler.GetUserId();
    EXPECT_LE(id.size(), 16u);
    EXPECT_EQ(id.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_NE(id.front(), '0');
    EXPECT_EQ(Restart().GetUserId(), id);
}

TEST(AttributionUserId, IsComposedFromTheTicksAndTheRandomNumber) {
    struct Case {
        const char* ticks;
        std::int32_t random;
        const char* expected;
    };
    // The id joins the last nine digits of the ticks, their first six and the random number
    // without padding: 123456789, 637000 and 1234 make 1234567896370001234, of which the last 16
    // characters stay. In the third case 000012345, 637000 and 7 lose the four zeros in front and
    // give 123456370007.
    const Case cases[] = {
        {"637000000123456789", 1234, "4567896370001234"}, // 19 characters cut to the last 16
        {"637000000123456789", 5, "1234567896370005"},    // exactly 16
        {"637000000000012345", 7, "123456370007"},        // leading zeros dropped
    };
    for (const Case& c : cases) EXPECT_EQ(AttributionHandler::ComposeUserId(c.ticks, c.random), c.expected) << c.ticks;
}

} // namespace
