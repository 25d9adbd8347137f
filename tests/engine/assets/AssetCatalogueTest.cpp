/*
 * Drives the asset catalogue through its cycle: an index file is set, an asset is requested by
 * key, frames are stepped until the operation is done, and the asset is released. SetUp points the
 * catalogue at the good index before each test, and one test then swaps in a faulty one. A load is
 * expected to finish during a stepped frame and not at the request, so the tests step the engine
 * before they look at a result. Failures are looked for in the operation's error, in the captured
 * log, or in both.
 */
#include "engine/assets/AssetCatalogue.h"

#include "engine/assets/TextAsset.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"
#include "support/StepUntil.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using Engine::AssetCatalogue;
using Engine::ConsoleSeverity;
using Engine::TextAsset;

class AssetCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override { AssetCatalogue::SetIndexFile(std::string(SKYRONDEL_TEST_DATA_DIR) + "/assets/catalogue.json"); }

    // Running out of steps is a non-fatal failure that names the key; the operation is still
    // returned, so callers check IsValid() before using its result.
    template <class T>
    static Engine::AssetOperation<T> LoadAndWait(const std::string& key) {
        auto operation = AssetCatalogue::LoadAsync<T>(key);
        EXPECT_TRUE(TestSupport::StepUntil([&] { return operation.IsDone(); })) << key;
        return operation;
    }

    TestSupport::LogCapture log;
};

TEST_F(AssetCatalogueTest, CompletesOnALaterFrameOnTheMainThread) {
    Engine::Runtime::Step(0.02f);
    const auto requestFrame = Engine::Time::FrameCount();
    auto operation = AssetCatalogue::LoadAsync<TextAsset>("Greeting");
    // Stays -1 if the callback never runs, which fails the comparison with the request frame
    // below.
    std::int64_t completionFrame = -1;
    std::thread::id completionThread;
    // The callback captures locals by reference, so the load has to finish inside this test body.
    operation.OnCompleted([&](const Engine::AssetOperation<TextAsset>& done) {
        completionFrame = Engine::Time::FrameCount();
        completionThread = std::this_thread::get_id();
        EXPECT_EQ(done.Result(), operation.Result());
    });
    EXPECT_FALSE(operation.IsDone());

    ASSERT_TRUE(TestSupport::StepUntil([&] { return operation.IsDone(); }));
    EXPECT_GT(completionFrame, requestFrame);
    EXPECT_EQ(completionThread, std::this_thread::get_id());
    ASSERT_TRUE(operation.IsValid());
    EXPECT_EQ(operation.Result()->Text(), "Hello");
    EXPECT_EQ(operation.DebugName(), "Greeting");
}

TEST_F(AssetCatalogueTest, TemplatesLoadAsAssets) {
    auto operation = LoadAndWait<Engine::Template>("Pair");
    ASSERT_TRUE(operation.IsValid()) << operation.Error();
    EXPECT_EQ(operation.Result()->Name(), "Pair");
}

TEST_F(AssetCatalogueTest, FailedLoadsCompleteWithoutAnAssetAndAreLogged) {
    struct Case {
        const char* key;
        // Sought in the operation's error; the log is searched for the quoted key instead.
        const char* logged;
    };
    for (const Case& c : {Case{"NoSuchKey", "the key is not in the catalogue"},
                          Case{"Vanished", "no-such-file.txt"}}) {
        auto operation = LoadAndWait<TextAsset>(c.key);
        EXPECT_FALSE(operation.IsValid()) << c.key;
        EXPECT_NE(operation.Error().find(c.logged), std::string::npos) << operation.Error();
        EXPECT_TRUE(log.Contains(ConsoleSeverity::Error, std::string("'") + c.key + "'")) << c.key;
    }
    // The key is a good one, so this failure can come only from the type having no loader.
    struct Unregistered : Engine::Object {};
    auto noLoader = LoadAndWait<Unregistered>("Greeting");
    EXPECT_FALSE(noLoader.IsValid());
    EXPECT_NE(noLoader.Error().find("no asset loader"), std::string::npos);
}

TEST_F(AssetCatalogueTest, AnIndexWithAWrongEntryRefusesLoadsNamingIt) {
    // Replaces the index for this test; the next SetUp puts the good one back.
    AssetCatalogue::SetIndexFile(std::string(SKYRONDEL_TEST_DATA_DIR) + "/assets/bad-catalogue.json");
    auto operation = LoadAndWait<TextAsset>("Greeting");
    EXPECT_FALSE(operation.IsValid());
    EXPECT_TRUE(log.Contains(ConsoleSeverity::Error, "gives no file name for the key 'Greeting'"));
}

TEST_F(AssetCatalogueTest, LoadsOfOneKeyShareTheAssetUntilTheLastRelease) {
    auto first = LoadAndWait<TextAsset>("Greeting");
    // Each load counts as one hold on the shared object, so two loads need two releases.
    auto second = LoadAndWait<TextAsset>("Greeting");
    ASSERT_TRUE(first.IsValid());
    EXPECT_EQ(first.Result(), second.Result());
    Engine::Ref<TextAsset> asset = first.Result();

    AssetCatalogue::Release(asset.Get());
    EXPECT_TRUE(asset.Exists());
    AssetCatalogue::Release(asset.Get());
    EXPECT_FALSE(asset.Exists());
    // An operation that had succeeded turns invalid once its asset is unloaded.
    EXPECT_FALSE(first.IsValid());

    // Loaded again after unloading: a new object.
    auto third = LoadAndWait<TextAsset>("Greeting");
    ASSERT_TRUE(third.IsValid());
    EXPECT_EQ(third.Result()->Text(), "Hello");
}

TEST_F(AssetCatalogueTest, ReleasingWhatTheCatalogueDoesNotHoldIsReportedAndHarmless) {
    TextAsset stranger("Stranger", "");
    AssetCatalogue::Release(&stranger);
    AssetCatalogue::Release(nullptr);
    EXPECT_TRUE(log.Contains(ConsoleSeverity::Warning, "'Stranger'"));
    // One line in all: the stranger is warned about, the null release logs nothing.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_FALSE(stranger.IsDestroyed());
}

} // namespace
