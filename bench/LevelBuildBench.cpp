// Building the fullest built-in level on the game scene's field once the pool is warm: aim
// under 1 ms, and no new objects (new_objects 0).
#include "bench/AllocationCounter.h"
#include "config/moduleManagement/ConfigManager.h"
#include "config/moduleManagement/ConfigManagerSerializer.h"
#include "engine/assets/Resources.h"
#include "engine/base/StaticReset.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "gameplay/elements/ElementContainer.h"
#include "gameplay/levels/LevelGenerator.h"
#include "modules/configModule/ConfigModule.h"
#include "modules/core/ModuleManager.h"
#include "platform/DataDirectory.h"

#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"

#include <algorithm>
#include <filesystem>
#include <memory>

namespace {

using Kestro::Skyrondel::Elements::ElementContainer;
using Kestro::Skyrondel::Elements::LevelGenerator;
using Kestro::Skyrondel::ModuleManagement::ConfigManager;

// Loads the built-in configuration and the Game scene, then times clearing the element field and
// generating the level with the most elements. One untimed build runs first, so the timed ones can
// reuse what it left, and the field's child count after it is the base for new_objects. An untimed
// engine frame follows each timed build. The engine's static state is reset at both ends, and the
// data directory is deleted last.
void BuildTheFullestLevelWithAWarmPool(benchmark::State& state) {
    Engine::StaticReset::ResetAll();
    const auto data = Bench::FreshDirectory("skyrondel-level-bench");
    std::filesystem::create_directories(data);
    Platform::DataDirectory::SetCommandLineOption(data.string());
    auto* module = Engine::GameObject::Create("Modules")->AddComponent<Kestro::Modules::ConfigModule::ConfigModule>();
    Kestro::Modules::Core::ModuleManager::RegisterModule<Kestro::Modules::ConfigModule::ConfigModule>(module);
    module->SetSerializer(std::make_shared<Kestro::Skyrondel::ModuleManagement::ConfigManagerSerializer>());
    ConfigManager::LoadConfigFromResources();
    ConfigManager::ConvertConfig();
    Engine::SceneManager::SetScenesDirectory(Engine::Resources::AssetsDirectory() / "scenes");
    Engine::SceneManager::LoadScene("Game");
    // Forty frames are about two thirds of a second of game time, run before the field and the
    // generator are used.
    for (int frame = 0; frame < 40; ++frame) Engine::Runtime::Step(1.0f / 60);

    const auto& levels = ConfigManager::GetAllLevels();
    // Dereferencing the result needs at least one level. With a tie, max_element gives the first
    // of the largest. The level is copied, so the builds don't depend on the list.
    const auto fullest = *std::max_element(levels.begin(), levels.end(), [](const auto& a, const auto& b) {
        return a.Elements.size() < b.Elements.size();
    });
    auto* field = ElementContainer::Instance();
    // Clearing comes first so that levels don't pile up on the field, and its cost is part of the
    // measured time.
    auto build = [&] {
        field->Clear();
        LevelGenerator::Instance()->CreateLevel(fullest);
    };
    build(); // warms the pool
    const std::size_t objects = field->GetGameObject()->ChildCount();
    long long allocations = 0;
    for (auto _ : state) {
        // The counter is read right around the build, which keeps the frame's allocations out of
        // the total.
        const long long before = Bench::AllocationCount();
        build();
        allocations += Bench::AllocationCount() - before;
        // As in the game, a frame follows each build; the physics step also empties the
        // broad phase's move buffer, which would otherwise grow with every build.
        state.PauseTiming();
        Engine::Runtime::Step(1.0f / 60);
        state.ResumeTiming();
    }
    state.counters["new_objects"] = static_cast<double>(field->GetGameObject()->ChildCount() - objects);
    // kAvgIterations divides the total by the iterations when reporting: 500 allocations in 100
    // builds show as 5.
    state.counters["allocations_per_build"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.SetLabel(std::to_string(fullest.Elements.size()) + " elements");
    Engine::StaticReset::ResetAll();
    Platform::DataDirectory::Reset();
    std::filesystem::remove_all(data);
}
BENCHMARK(BuildTheFullestLevelWithAWarmPool)->Unit(benchmark::kMicrosecond);

} // namespace
