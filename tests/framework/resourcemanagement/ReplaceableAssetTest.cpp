/*
 * Checks a handle whose asset is loaded asynchronously from the catalogue and can be replaced by a
 * later Load. GatedText has its own loader, so the read of one file can be held back with ReadGate
 * while others complete. The tests step frames until the requests have drained, then compare the
 * asset, what the listeners heard and the log. A loaded asset is a counted share in the catalogue:
 * a Ref that stops existing after the test's own Release shows that the handle left no share
 * behind.
 */
#include "framework/resourcemanagement/ReplaceableAsset.h"

#include "engine/assets/AssetLoaders.h"
#include "engine/assets/AssetRequests.h"
#include "engine/assets/TextAsset.h"
#include "support/EngineFixture.h"
#include "support/ReadGate.h"
#include "support/StepUntil.h"

#include <gtest/gtest.h>

namespace {

using Engine::AssetCatalogue;
using Engine::TextAsset;
using Kestro::Skyrondel::Utility::ResourceManagement::ReplaceableAsset;

using TestSupport::ReadGate;

struct GatedText : Engine::Object {
    explicit GatedText(std::string text) : text(std::move(text)) {}
    std::string text;
};

void RegisterGatedText() {
    // The wait sits in the reading function and concerns farewell.txt alone, so Greeting still
    // loads while the gate is closed. It must not run on the thread that steps the frames, or the
    // call to Open would not be reached.
    Engine::AssetLoaders::Register<GatedText>(
        "GatedText", {".txt"},
        [](const std::string& bytes, const std::filesystem::path&) { return std::make_shared<GatedText>(bytes); },
        [](const std::filesystem::path& file) {
            if (file.filename() == "farewell.txt") ReadGate::Instance().WaitUntilOpen();
            return Engine::AssetLoaders::ReadFile(file);
        });
}

std::string TextOf(GatedText* asset) { return asset ? asset->text : "null"; }

bool AllLoadsDelivered() { return Engine::AssetRequests::PendingCount() == 0; }

class ReplaceableAssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGatedText();
        AssetCatalogue::SetIndexFile(std::string(SKYRONDEL_TEST_DATA_DIR) + "/assets/catalogue.json");
    }
    // A failed ASSERT leaves a test body early; opening here lets a read that is still waiting at
    // the gate finish.
    void TearDown() override { ReadGate::Instance().Open(); }

    // A share of the key's asset held by the test itself.
    static Engine::Ref<GatedText> HoldShare(const std::string& key) {
        auto operation = AssetCatalogue::LoadAsync<GatedText>(key);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function has a
        // result. The caller has to Release the share it gets.
        EXPECT_TRUE(TestSupport::StepUntil([&] { return operation.IsDone(); }));
        return operation.Result();
    }

    TestSupport::LogCapture log;
};

TEST_F(ReplaceableAssetTest, ReplacedHearsTheCurrentAssetAtOnceAndEachReplacement) {
    ReplaceableAsset<GatedText> handle("Greeting");
    std::vector<std::string> heard, heardPlain;
    // AddReplaced calls the new listener at once with the current asset, null here because the
    // load is still pending. A listener added through ReplacedListeners hears later replacements
    // only, so heardPlain lacks that first entry.
    handle.AddReplaced([&](GatedText* asset) { heard.push_back(TextOf(asset)); });
    handle.ReplacedListeners().Add([&](GatedText* asset) { heardPlain.push_back(TextOf(asset)); });
    EXPECT_EQ(heard, std::vector<std::string>{"null"});

    ASSERT_TRUE(TestSupport::StepUntil(AllLoadsDelivered));
    EXPECT_EQ(TextOf(handle), "Hello");
    Engine::Ref<GatedText> first = handle.Asset();

    handle.Load("Farewell");
    ASSERT_TRUE(TestSupport::StepUntil(AllLoadsDelivered));
    EXPECT_EQ(TextOf(handle), "Goodbye");
    EXPECT_FALSE(first.Exists()) << "the replaced asset goes back to the catalogue";
    EXPECT_EQ(heard, (std::vector<std::string>{"null", "Hello", "Goodbye"}));
    EXPECT_EQ(heardPlain, (std::vector<std::string>{"Hello", "Goodbye"}));

    auto token = handle.AddReplaced([&](GatedText* asset) { heard.push_back("late " + TextOf(asset)); });
    EXPECT_EQ(heard.back(), "late Goodbye");
    EXPECT_TRUE(handle.RemoveReplaced(token));
}

TEST_F(ReplaceableAssetTest, TheLaterRequestWinsWhenTheEarlierCompletesLast) {
    // Has to complete before the gate closes, since HoldShare waits for a read of the same file.
    Engine::Ref<GatedText> ownFarewell = HoldShare("Farewell");
    ReadGate::Instance().Close();
    ReplaceableAsset<GatedText> handle;
    std::vector<std::string> heard;
    handle.ReplacedListeners().Add([&](GatedText* asset) { heard.push_back(TextOf(asset)); });

    handle.Load("Farewell"); // held back
    handle.Load("Greeting");
    // Waits for an asset and not for all loads, because the Farewell request may still be held at
    // the gate.
    ASSERT_TRUE(TestSupport::StepUntil([&] { return handle.Asset() != nullptr; }));
    ReadGate::Instance().Open();
    ASSERT_TRUE(TestSupport::StepUntil(AllLoadsDelivered));

    EXPECT_EQ(TextOf(handle), "Hello");
    EXPECT_EQ(heard, std::vector<std::string>{"Hello"});
    // The superseded load's share was given back: the test's own share was the last one.
    AssetCatalogue::Release(ownFarewell.Get());
    EXPECT_FALSE(ownFarewell.Exists());
}

TEST_F(ReplaceableAssetTest, ACompletionAfterTheHandleIsGoneIsReleasedAndIgnored) {
    // This share keeps the asset alive past the handle, so the Release below shows whether the
    // late completion gave its own share back.
    Engine::Ref<GatedText> ownGreeting = HoldShare("Greeting");
    {
        ReplaceableAsset<GatedText> handle("Greeting");
    }
    ASSERT_TRUE(TestSupport::StepUntil(AllLoadsDelivered));
    AssetCatalogue::Release(ownGreeting.Get());
    EXPECT_FALSE(ownGreeting.Exists());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ReplaceableAssetTest, AFailedLoadKeepsThePreviousAssetAndWarnsOnce) {
    ReplaceableAsset<GatedText> handle("Greeting");
    ASSERT_TRUE(TestSupport::StepUntil(AllLoadsDelivered));
    int calls = 0;
    // Added after Greeting has arrived, so a call counted here could come from the failed load
    // alone.
    handle.ReplacedListeners().Add([&](GatedText*) { ++calls; });

    handle.Load("NoSuchKey");
    ASSERT_TRUE(TestSupport::StepUntil(AllLoadsDelivered));
    EXPECT_EQ(TextOf(handle), "Hello");
    EXPECT_EQ(calls, 0);
    int warnings = 0;
    for (const auto& line : log.Lines())
        if (line.severity == Engine::ConsoleSeverity::Warning) {
            ++warnings;
            EXPECT_EQ(line.message, "Failed to load: NoSuchKey");
        }
    EXPECT_EQ(warnings, 1);
}

TEST_F(ReplaceableAssetTest, AMovedHandleKeepsItsLoadAndTheSourceIsEmpty) {
    ReplaceableAsset<GatedText> source("Greeting");
    ReplaceableAsset<GatedText> moved(std::move(source));
    ASSERT_TRUE(TestSupport::StepUntil(AllLoadsDelivered));
    EXPECT_EQ(TextOf(moved), "Hello");
    // The source is read after the move on purpose: the pending load now belongs to moved, and the
    // source must not receive the asset as well.
    EXPECT_EQ(source.Asset(), nullptr);
}

} // namespace
