// One aim prediction (two sweeps of the ball's circle against every collider of the field)
// on the built-in level with the most elements, as it runs every frame while the player
// aims. Aim: under 50 microseconds per plot.
#include "config/moduleManagement/ConfigManager.h"
#include "engine/assets/Resources.h"
#include "engine/base/StaticReset.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/elements/ElementContainer.h"
#include "gameplay/player/Player.h"
#include "gameplay/player/PlayerPathPrediction.h"
#include "platform/DataDirectory.h"

#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

using Kestro::Skyrondel::GameManager;
using Kestro::Skyrondel::Elements::ElementContainer;
using Kestro::Skyrondel::ModuleManagement::ConfigManager;
using Kestro::Skyrondel::PlayerManagement::Player;
using Kestro::Skyrondel::PlayerManagement::PlayerPathPrediction;

void PlotOnTheFullestLevel(benchmark::State& state) {
    Engine::StaticReset::ResetAll();
    const auto data = Bench::FreshDirectory("skyrondel-aim-bench");
    Platform::DataDirectory::SetCommandLineOption(data.string());
    // The game's own start-up: configuration from the built-in sheets, then the game scene.
    Engine::SceneManager::SetScenesDirectory(Engine::Resources::AssetsDirectory() / "scenes");
    Engine::SceneManager::LoadScene("Loading");
    for (int frame = 0; frame < 600 && !(GameManager::Instance() && Player::CanMove()); ++frame) Engine::Runtime::Step(1.0f / 60);
    if (!GameManager::Instance() || !Player::Instance()) {
        state.SkipWithError("the game scene did not start");
        return;
    }
    const auto& levels = ConfigManager::GetAllLevels();
    const auto fullest = std::max_element(levels.begin(), levels.end(), [](const auto& a, const auto& b) {
        return a.Elements.size() < b.Elements.size();
    });
    GameManager::Instance()->ChangeLevel(fullest->Id);
    for (int frame = 0; frame < 240; ++frame) Engine::Runtime::Step(1.0f / 60);

    Player& ball = *Player::Instance();
    PlayerPathPrediction& prediction = *PlayerPathPrediction::Instance();
    prediction.SetDraw(true);
    int step = 0;
    for (auto _ : state) {
        // A fan of aims across the upper half, as a dragging finger gives them.
        const float radians = 0.3f + 2.5f * static_cast<float>(step++ % 64) / 64;
        benchmark::DoNotOptimize(prediction.Plot(ball, {std::cos(radians), std::sin(radians)}));
    }
    state.counters["elements"] = static_cast<double>(ElementContainer::Instance()->Elements().size());
    Engine::StaticReset::ResetAll();
    Platform::DataDirectory::Reset();
    std::filesystem::remove_all(data);
}
BENCHMARK(PlotOnTheFullestLevel)->Unit(benchmark::kMicrosecond);

} // namespace
