/*
 * Exercises the file cache against a real temporary directory: entry files named by a hash of
 * their key, and a JSON index that records them. SetUp points the data directory there and loads a
 * cache, and the tests then add, edit or delete entries and look at both the cache's answers and
 * the files. Loading a second cache over the same folder shows what was really saved. Some tests
 * write the index by hand to see how loading deals with unusual content.
 */
#include "modules/cache/FileCache.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>

#include "engine/base/WholeFile.h"
#include "engine/scene/GameObject.h"
#include "platform/DataDirectory.h"
#include "support/EngineFixture.h"
#include "support/TemporaryDirectory.h"

namespace {

namespace fs = std::filesystem;
using Kestro::Modules::Cache::FileCache;

class FileCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the cache is made, since LoadCache places its folder below the data
        // directory.
        Platform::DataDirectory::SetCommandLineOption(directory.Path().string());
        cache = NewCache();
    }
    // Each call loads the same folder into a new component, so a second call acts like a later run
    // that knows only what the index on disk says.
    FileCache* NewCache() {
        auto* made = Engine::GameObject::Create("Cache")->AddComponent<FileCache>();
        made->LoadCache("Things");
        return made;
    }
    // Writes a time as an expiry text in local time, to the second. The text carries no time zone,
    // so a UTC time would be off by the local offset.
    static std::string LocalTimeText(std::time_t time) {
        char text[32];
        std::tm local{};
        localtime_r(&time, &local);
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
        return text;
    }

    // A new one for each test, as the test framework builds a new fixture each time, so no index
    // carries over.
    TestSupport::TemporaryDirectory directory;
    FileCache* cache = nullptr;
};

TEST_F(FileCacheTest, EntriesAreNamedByStableKeyHashesAndIndexed) {
    cache->AddToCache("https://a.example/x.png", "first", "");
    cache->AddToCache("https://a.example/y.png", "second", "");

    const fs::path folder = directory.Path() / "Cache" / "Things";
    EXPECT_EQ(cache->GetCachedFile("https://a.example/x.png"), folder.string() + "/" + cache->GetUrlHash("https://a.example/x.png"));
    EXPECT_NE(cache->GetUrlHash("https://a.example/x.png"), cache->GetUrlHash("https://a.example/y.png"));
    // FNV-1a of "a": written without leading zeros, upper case.
    EXPECT_EQ(cache->GetUrlHash("a"), "E40C292C");
    EXPECT_EQ(Engine::ReadWholeFile(cache->GetCachedFile("https://a.example/y.png")), "second");

    // A cache made on a later run reads the index and finds the same files.
    FileCache* later = NewCache();
    ASSERT_EQ(later->GetCachedEntities().size(), 2u);
    // The entry added first is also first after reloading: the index keeps the order of arrival.
    EXPECT_EQ(later->GetCachedEntities()[0].Hash, FileCache::HashData("first"));
    EXPECT_TRUE(later->HasCached("https://a.example/x.png", FileCache::HashData("first")));
}

TEST(FileCacheHash, ATextIsHashedAsItsAsciiBytes) {
    // SHA-256 of "abc": the same as the bytes for an ASCII text.
    const std::string abc = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
    EXPECT_EQ(FileCache::HashData("abc"), abc);
    // The length of 3 leaves out the terminating zero, which would change the hash.
    EXPECT_EQ(FileCache::HashData(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>("abc"), 3)), abc);
    // "\xC3\xA4" (one character) and "\xF0\x9F\x98\x80" (two UTF-16 units) become "?" and "??".
    EXPECT_EQ(FileCache::HashData("a\xC3\xA4"), FileCache::HashData("a?"));
    EXPECT_EQ(FileCache::HashData("\xF0\x9F\x98\x80"), FileCache::HashData("??"));
    // As text this is two bytes, "a" and "?", but as raw bytes it is three, so the two overloads
    // must differ for text beyond ASCII.
    EXPECT_NE(FileCache::HashData("a\xC3\xA4"), FileCache::HashData(std::span<const std::uint8_t>(
                                                      reinterpret_cast<const std::uint8_t*>("a\xC3\xA4"), 3)));
}

TEST_F(FileCacheTest, IndexFileHasThePlainShape) {
    cache->AddToCache("k", "bytes", "");
    auto index = Engine::ReadWholeFile(cache->PathToCacheConfig());
    ASSERT_TRUE(index);
    // Stops just before the timestamp, whose value changes from run to run. The rest is compared
    // letter by letter, so the order of the fields counts too.
    const std::string prefix = "{\"CachedFiles\":[{\"Obj\":{\"ExpireDate\":\"\",\"Hash\":\"" + FileCache::HashData("bytes") +
                               "\",\"FileName\":\"" + cache->GetUrlHash("k") + "\",\"Url\":\"k\",\"CreationTimestamp\":";
    EXPECT_EQ(index->substr(0, prefix.size()), prefix);
    // The last 14 characters close the entry after the timestamp.
    EXPECT_EQ(index->substr(index->size() - 14), "},\"Key\":\"k\"}]}");
}

TEST_F(FileCacheTest, AddingAnEntryThatIsCachedWritesNothing) {
    cache->ShowLogs = true;
    cache->AddToCache("k", "original", "");
    // With the index gone, a save by the second add would show as a new file. The cache still
    // knows the key from memory.
    fs::remove(cache->PathToCacheConfig());
    TestSupport::LogCapture log;
    cache->AddToCache("k", "changed", "");

    EXPECT_FALSE(fs::exists(cache->PathToCacheConfig()));
    EXPECT_EQ(Engine::ReadWholeFile(cache->GetCachedFile("k")), "original");
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Warning, "[Cache] - File already cached! Not caching again!"));
}

TEST_F(FileCacheTest, EditedOrMissingEntryFileNoLongerCounts) {
    cache->AddToCache("k", "original", "");
    const std::string hash = FileCache::HashData("original");
    // The unnamed stream closes at the end of the statement, so the edit is on disk before the
    // cache looks.
    std::ofstream(cache->GetCachedFile("k"), std::ios::trunc) << "edited";
    // Asking by key alone is satisfied by a file that exists; only a given hash makes the changed
    // content count.
    EXPECT_TRUE(cache->HasCached("k"));
    EXPECT_FALSE(cache->HasCached("k", hash));

    fs::remove(cache->GetCachedFile("k"));
    EXPECT_FALSE(cache->HasCached("k"));
    // Cached again while its pair stands: a second pair, found first is the old one.
    cache->AddToCache("k", "again", "");
    EXPECT_EQ(cache->GetCachedEntities().size(), 2u);
}

TEST_F(FileCacheTest, CleanUpDropsExpiredEntriesOnly) {
    const std::time_t now = std::time(nullptr);
    cache->AddToCache("forever", "a", "");
    // Expires in the current second, so the time is already reached when the clean-up runs.
    cache->AddToCache("now", "b", LocalTimeText(now));
    cache->AddToCache("tomorrow", "c", LocalTimeText(now + 86400));
    // Not a date, so it is kept like an entry without expiry.
    cache->AddToCache("unreadable", "d", "soon");
    const std::string nowFile = cache->GetCachedFile("now");

    cache->CleanUpCache();

    std::vector<std::string> kept;
    // Read through a new cache, so this checks the saved index and not just the list in memory.
    for (const auto& entity : NewCache()->GetCachedEntities()) kept.push_back(entity.Url);
    EXPECT_EQ(kept, (std::vector<std::string>{"forever", "tomorrow", "unreadable"}));
    EXPECT_FALSE(fs::exists(nowFile));
}

TEST_F(FileCacheTest, RemoveAndClear) {
    cache->AddToCache("a", "1", "");
    cache->AddToCache("b", "2", "");
    // Asked for while the entry still exists, to look for its file after the removal.
    const std::string fileA = cache->GetCachedFile("a");
    cache->RemoveFromCache("a");
    EXPECT_FALSE(fs::exists(fileA));
    EXPECT_EQ(cache->GetCachedEntities().size(), 1u);

    cache->ClearCache();
    EXPECT_TRUE(cache->GetCachedEntities().empty());
    EXPECT_FALSE(fs::exists(cache->PathToCacheConfig()));
    EXPECT_FALSE(fs::exists(cache->GetCachedFile("b")));
    cache->ClearCache(); // an empty cache clears without complaint
}

TEST_F(FileCacheTest, RecordedFileNamesThatLeaveTheFolderAreNeverUsed) {
    const fs::path outside = directory.Path() / "precious";
    std::ofstream(outside) << "keep me";
    const fs::path folder = directory.Path() / "Cache" / "Evil";
    fs::create_directories(folder);
    // From the cache's folder the recorded name leads two levels up to the file written above. The
    // expiry is long past, so the clean-up would delete that file if it followed the name.
    std::ofstream(folder / "cache.json")
        << R"({"CachedFiles":[{"Obj":{"ExpireDate":"2000-01-01","Hash":"","FileName":"../../precious","Url":"x","CreationTimestamp":0},"Key":"x"}]})";
    auto* evil = Engine::GameObject::Create("Evil")->AddComponent<FileCache>();
    evil->LoadCache("Evil");

    // The file does exist, so a mere check for existence would answer true here.
    EXPECT_FALSE(evil->HasCached("x"));
    evil->CleanUpCache();
    EXPECT_TRUE(fs::exists(outside));
    // The entry is gone from the list although the file it named was left alone.
    EXPECT_TRUE(evil->GetCachedEntities().empty());
}

TEST_F(FileCacheTest, UnreadableIndexStartsAnEmptyCache) {
    std::ofstream(cache->PathToCacheConfig(), std::ios::trunc) << "{not json";
    // Has to listen before the next cache is made, because the error is logged while the index
    // loads.
    TestSupport::LogCapture log;
    FileCache* reread = NewCache();
    EXPECT_TRUE(reread->GetCachedEntities().empty());
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Error, "cannot be read; the cache starts empty"));
}

} // namespace
