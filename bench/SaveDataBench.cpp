// Saving and loading an encrypted store of 100 keys; aim: under 200 microseconds each.
// Saving ends with fsync, whose cost is the disk's.
#include "config/playerdata/SecurePrefs.h"
#include "core/serialization/Encoder.h"
#include "core/serialization/IvAttribute.h"
#include "core/serialization/KeyAttribute.h"
#include "core/serialization/SaveData.h"
#include "core/serialization/SaveFileFrame.h"
#include "core/serialization/SaveJson.h"
#include "engine/base/StaticReset.h"
#include "engine/reflection/TypeBuilder.h"
#include "platform/DataDirectory.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

using namespace Kestro::Skyrondel::Utility::Serialization;

namespace {

// Opens SaveData's saving and loading to the benchmarks under a name of their choice. The
// dictionary is the one field this class registers below.
class BenchStore : public SaveData {
public:
    std::map<std::string, Engine::Box> dictionary;

    void SaveAs(const std::string& name) const { Save(name); }
    static std::shared_ptr<BenchStore> LoadFrom(const std::string& name) { return Load<BenchStore>(name); }
};

} // namespace

ENGINE_REFLECT(BenchStore, "Kestro.Skyrondel.Bench.BenchStore", "Skyrondel.Bench") {
    // The key and the initialisation vector are each given as two 64-bit halves, 16 bytes in all,
    // the same length as the vectors in Encode100KeysWithoutWriting.
    type.Base<SaveData>()
        .ClassAttribute<KeyAttribute>(std::int64_t{0x1122334455667788}, std::int64_t{0x0102030405060708})
        .ClassAttribute<IvAttribute>(std::int64_t{0x7766554433221100}, std::int64_t{0x0f0e0d0c0b0a0908})
        .Field("dictionary", &BenchStore::dictionary);
}

namespace {

class SaveDataFixture : public benchmark::Fixture {
public:
    // Called before each run of a benchmark. Repeated calls assign the same keys again, so the
    // store stays at 100 entries.
    void SetUp(const benchmark::State&) override {
        // The process id keeps benchmark processes running side by side out of each other's files.
        directory = std::filesystem::temp_directory_path() / ("skyrondel-bench-" + std::to_string(::getpid()));
        // Must come before the save below, so that the save goes to the temporary directory.
        Platform::DataDirectory::SetCommandLineOption(directory.string());
        for (int i = 0; i < 100; ++i) {
            std::string key = "key_" + std::to_string(i);
            // Every third key holds a bool and the rest hold numbers: key_0 is true, key_3 is
            // false and key_1 is 1000. That makes 34 bools and 66 numbers.
            if (i % 3 == 0) store.dictionary[key] = Engine::Box(i % 2 == 0);
            else store.dictionary[key] = Engine::Box(std::int64_t{i * 1000});
        }
        // Leaves a file for Load100Keys to read.
        store.SaveAs("bench");
    }
    void TearDown(const benchmark::State&) override {
        Platform::DataDirectory::Reset();
        std::filesystem::remove_all(directory);
    }

    std::filesystem::path directory;
    BenchStore store;
};

BENCHMARK_F(SaveDataFixture, Save100Keys)(benchmark::State& state) {
    for (auto _ : state) store.SaveAs("bench");
}

// Save without the file: the rest of Save100Keys is the write, flush and sync to disk.
BENCHMARK_F(SaveDataFixture, Encode100KeysWithoutWriting)(benchmark::State& state) {
    // The box is made from a shared pointer while the fixture holds its store by value, hence this
    // one copy, made before timing starts.
    auto shared = std::make_shared<BenchStore>(store);
    // The encoder gets these fixed bytes, not the values in the class attributes.
    const std::vector<std::uint8_t> key(16, 0x11), iv(16, 0x22);
    for (auto _ : state) {
        std::string text = SaveJson::Write(Engine::Box::FromShared(shared));
        benchmark::DoNotOptimize(SaveFileFrame::Build(Encoder::Encode(text, key, iv, 64)));
    }
}

BENCHMARK_F(SaveDataFixture, Load100Keys)(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(BenchStore::LoadFrom("bench"));
}

// The game's own store, "sp", holding the same 100 keys.
class SecurePrefsFixture : public SaveDataFixture {
public:
    using SecurePrefs = Kestro::Skyrondel::Serialization::SecurePrefs;

    void SetUp(const benchmark::State& state) override {
        // The base goes first: it fills store.dictionary, which the loop below reads, and sets the
        // data directory before anything is saved.
        SaveDataFixture::SetUp(state);
        Engine::StaticReset::ResetAll();
        for (const auto& [key, value] : store.dictionary) SecurePrefs::Set(key, value, false);
        SecurePrefs::Instance().Save();
    }
    void TearDown(const benchmark::State& state) override {
        // Undoes SetUp in reverse: the statics are dropped while the directory still exists.
        Engine::StaticReset::ResetAll();
        SaveDataFixture::TearDown(state);
    }
};

BENCHMARK_F(SecurePrefsFixture, SecurePrefsSave100Keys)(benchmark::State& state) {
    for (auto _ : state) SecurePrefs::Instance().Save();
}

// Each load starts from a dropped store, as the first use in a run does.
BENCHMARK_F(SecurePrefsFixture, SecurePrefsLoad100Keys)(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Engine::StaticReset::ResetAll();
        state.ResumeTiming();
        // SetUp saved key_0. As the first call after the reset, this lookup carries the cost of
        // loading the whole store.
        benchmark::DoNotOptimize(SecurePrefs::Has("key_0"));
    }
}

} // namespace
