/*
 * Checks resources loaded by a path without its extension, as raw text, as typed assets, and as
 * asynchronous operations. Typed loads of one path share a cached object until it is destroyed,
 * and the asynchronous form hands out that same object. A missing path gives an empty result in
 * the direct forms, and an invalid operation with a logged error in the asynchronous one.
 */
#include "engine/assets/Resources.h"

#include "engine/assets/TextAsset.h"
#include "support/EngineFixture.h"
#include "support/StepUntil.h"

#include <gtest/gtest.h>

namespace {

TEST(Resources, LoadsByPathWithoutExtensionAndMissingIsEmpty) {
    std::optional<std::string> settings = Engine::Resources::Load("settings");
    ASSERT_TRUE(settings);
    EXPECT_NE(settings->find("\"FirstScene\""), std::string::npos);
    EXPECT_FALSE(Engine::Resources::Load("Configs/NoSuchSheet"));
    EXPECT_FALSE(Engine::Resources::Load("")); // a folder is not a resource
}

using Engine::Resources;
using Engine::TextAsset;

TEST(Resources, TypedLoadsAreCachedAndLoadedAgainOnceDestroyed) {
    Engine::Ref<TextAsset> first = Resources::Load<TextAsset>("settings");
    ASSERT_TRUE(first.Exists());
    EXPECT_NE(first->Text().find("\"FirstScene\""), std::string::npos);
    EXPECT_EQ(Resources::Load<TextAsset>("settings"), first.Get());

    // The cache must notice that its object is gone and build a new one instead of returning the
    // dead one.
    Engine::Object::DestroyImmediate(first.Get());
    Engine::Ref<TextAsset> second = Resources::Load<TextAsset>("settings");
    ASSERT_TRUE(second.Exists());
    EXPECT_FALSE(second == first);
    EXPECT_EQ(Resources::Load<TextAsset>("Configs/NoSuchSheet"), nullptr);
}

TEST(Resources, AsynchronousLoadsCompleteLaterAndReportAMissingResource) {
    TestSupport::LogCapture log;
    auto found = Resources::LoadAsync<TextAsset>("settings");
    auto missing = Resources::LoadAsync<TextAsset>("Configs/NoSuchSheet");
    EXPECT_FALSE(found.IsDone());
    ASSERT_TRUE(TestSupport::StepUntil([&] { return found.IsDone() && missing.IsDone(); }));
    // Equal pointers show that both ways of loading use one cache.
    EXPECT_EQ(found.Result(), Resources::Load<TextAsset>("settings"));
    EXPECT_FALSE(missing.IsValid());
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Error, "Configs/NoSuchSheet"));
}

} // namespace
