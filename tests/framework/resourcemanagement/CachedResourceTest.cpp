/*
 * Checks a handle that loads a text resource by path, keeps it, and loads it again once the kept
 * object has been destroyed. A preload asked for at construction arrives while frames are stepped;
 * a read before that loads at once and wins.
 */
#include "framework/resourcemanagement/CachedResource.h"

#include "engine/assets/AssetRequests.h"
#include "engine/assets/TextAsset.h"
#include "support/StepUntil.h"

#include <gtest/gtest.h>

namespace {

using Engine::TextAsset;
using Kestro::Skyrondel::Utility::ResourceManagement::CachedResource;

bool AllLoadsDelivered() { return Engine::AssetRequests::PendingCount() == 0; }

TEST(CachedResource, ReadsByPathCachesAndLoadsAgainOnceDestroyed) {
    CachedResource<TextAsset> handle("settings");
    Engine::Ref<TextAsset> first = handle.Resource();
    ASSERT_TRUE(first.Exists());
    EXPECT_EQ(static_cast<TextAsset*>(handle), first.Get());

    // The handle is not told of this destruction. Its next read has to notice that the kept object
    // is dead and load a new one, while first goes on referring to the dead object.
    Engine::Object::DestroyImmediate(first.Get());
    TextAsset* second = handle;
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->IsDestroyed());
    EXPECT_FALSE(first.Exists());

    CachedResource<TextAsset> missing("Configs/NoSuchSheet");
    EXPECT_EQ(missing.Resource(), nullptr);
}

TEST(CachedResource, APreloadFillsTheCacheUnlessAReadCameFirst) {
    CachedResource<TextAsset> preloaded("settings", true);
    ASSERT_TRUE(TestSupport::StepUntil(AllLoadsDelivered));
    Engine::Ref<TextAsset> filled = preloaded.Resource();
    ASSERT_TRUE(filled.Exists());

    // A read before the preload completes keeps its object when the preload arrives.
    Engine::Object::DestroyImmediate(filled.Get());
    CachedResource<TextAsset> readFirst("settings", true);
    Engine::Ref<TextAsset> read = readFirst.Resource();
    ASSERT_TRUE(TestSupport::StepUntil(AllLoadsDelivered));
    EXPECT_EQ(readFirst.Resource(), read.Get());
}

TEST(CachedResource, AHandleGoneBeforeItsPreloadCompletesIsHarmless) {
    { CachedResource<TextAsset> dropped("settings", true); }
    // The handle was destroyed with its load still pending, so the completion must not touch it.
    EXPECT_TRUE(TestSupport::StepUntil(AllLoadsDelivered));
}

} // namespace
