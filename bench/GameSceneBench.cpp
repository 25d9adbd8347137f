// The real game scene playing a level of 120 elements, headless: a frame while the ball
// waits to be aimed (idle) and frames while a shot is under way, lands and the next turn
// starts (shot). Aims: CPU per frame under 0.3 ms and no heap call in a frame
// (heap_calls_per_frame 0; malloc is counted too, so Box2D's and SDL's allocations show).
// The shot run first plays a whole level and the first shot of the next, unmeasured: the
// first level fills the kept buffers and pools that later ones reuse, and a level's first
// shot also sends the start screen away. When the elements reach the ball and the level is
// lost, the player gives up on the game-over screen and the next level comes in, unmeasured,
// in the same scene, as in play. The frame that decides the level is a level change too: its heap calls are left out
// of heap_calls_per_frame, and level_end_heap_calls shows them per level. GameSceneDrawnFrame draws the idle frame into the
// headless surface (aim: under 6 ms) and reports vs_sdl_renderer, its drawing time over
// that of the same frames drawn by SDL's own software renderer into a window.
#include "bench/AllocationCounter.h"
#include "config/moduleManagement/ConfigManager.h"
#include "config/moduleManagement/ConfigManagerSerializer.h"
#include "config/sheets/LevelDataTemplate.h"
#include "engine/assets/Resources.h"
#include "engine/base/StaticReset.h"
#include "engine/input/Input.h"
#include "engine/render/DrawPipeline.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/player/Player.h"
#include "screens/GameOverScreen.h"
#include "modules/configModule/ConfigModule.h"
#include "modules/core/ModuleManager.h"
#include "platform/DataDirectory.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using Kestro::Skyrondel::ModuleManagement::ConfigManager;
using Kestro::Skyrondel::PlayerManagement::Player;

constexpr float Frame = 1.0f / 60;

// One level of 10 x 12 standing elements over the upper field, numbers high enough that a
// shot clears none of them.
std::string LevelSheet() {
    std::string text = R"([{"$type": "Kestro.Skyrondel.Config.LevelDataTemplate, Skyrondel.Game", "Id": 1, "Name": "Grid",
        "MinDifficulty": 0, "MaxDifficulty": 100, "MinMoves": 40, "MaxMoves": 60, "DiamondTurnLimits": [3, 5, 8],
        "DropDistance": 0, "Powerups": [], "Elements": [)";
    for (int row = 0; row < 12; ++row)
        for (int column = 0; column < 10; ++column) {
            const float x = -135.0f + 30.0f * static_cast<float>(column), y = -60.0f + 28.0f * static_cast<float>(row);
            text += row || column ? "," : "";
            text += R"({"AnchorOffset": {"x": 0, "y": 0}, "ColorId": )" + std::to_string(1 + (row + column) % 6) +
                    R"(, "RelativeNumber": 1, "Rotation": 0, "Scale": {"x": 0.6, "y": 0.6}, "SelfRotationSpeed": 0,
                    "ShapeId": )" + std::to_string((row * 10 + column) % 5) +
                    R"(, "TrueNumber": 999, "hasDiamond": false, "LocalPos": {"x": )" + std::to_string(x) +
                    R"(, "y": )" + std::to_string(y) + "}}";
        }
    return text + "]}]";
}

// The game scene on the built-in configuration with the grid as its only level, run until
// the level has popped in and the ball waits for its first shot.
class GameScene {
public:
    GameScene() {
        Engine::StaticReset::ResetAll();
        std::filesystem::create_directories(data);
        Platform::DataDirectory::SetCommandLineOption(data.string());
        auto* module = Engine::GameObject::Create("Modules")->AddComponent<Kestro::Modules::ConfigModule::ConfigModule>();
        Kestro::Modules::Core::ModuleManager::RegisterModule<Kestro::Modules::ConfigModule::ConfigModule>(module);
        auto serializer = std::make_shared<Kestro::Skyrondel::ModuleManagement::ConfigManagerSerializer>();
        module->SetSerializer(serializer);
        ConfigManager::LoadConfigFromResources();
        // The grid takes the place of the built-in levels.
        module->GetSheet<Kestro::Skyrondel::Config::LevelDataTemplate>(0)->ConfigItems =
            serializer->DeSerialize<std::vector<std::shared_ptr<Kestro::Skyrondel::Config::LevelDataTemplate>>>(LevelSheet());
        ConfigManager::ConvertConfig();
        Engine::SceneManager::SetScenesDirectory(Engine::Resources::AssetsDirectory() / "scenes");
        Engine::SceneManager::LoadScene("Game");
        for (int frame = 0; frame < 3600 && !Waiting(); ++frame) Engine::Runtime::Step(Frame);
    }
    ~GameScene() {
        Engine::DrawPipeline::Uninstall();
        Engine::StaticReset::ResetAll();
        Platform::DataDirectory::Reset();
        std::filesystem::remove_all(data);
    }

    static bool LevelDecided() {
        const auto* manager = Kestro::Skyrondel::GameManager::Instance();
        return manager && !manager->IsPlaying();
    }
    static bool Waiting() {
        const Player* player = Player::Instance();
        return player && player->IsGrounded() && Player::CanMove();
    }
    // A tap above the ball: it flies up into the grid.
    static void Shoot() {
        Engine::Input::Enqueue({0, Engine::PointerAction::Down, {250, 300}});
        Engine::Runtime::Step(Frame);
        Engine::Input::Enqueue({0, Engine::PointerAction::Up, {250, 300}});
        Engine::Runtime::Step(Frame);
    }

private:
    std::filesystem::path data = std::filesystem::temp_directory_path() / "skyrondel-game-scene-bench";
};

void ReportHeapCalls(benchmark::State& state, long long calls, long long frames) {
    state.counters["heap_calls_per_frame"] = frames ? static_cast<double>(calls) / static_cast<double>(frames) : 0.0;
}

// The give-up without a video, once the game-over screen is in, and the next level's pop-in.
void GiveUp() {
    for (int frame = 0; frame < 60; ++frame) Engine::Runtime::Step(Frame);
    if (auto* screen = Kestro::Skyrondel::UI::Popups::GameOverScreen::Instance()) screen->OnGameOverAdEnd();
    for (int frame = 0; frame < 3600 && !GameScene::Waiting(); ++frame) Engine::Runtime::Step(Frame);
}

// A whole shot, unmeasured: until the ball has left and waits again, or the level is over.
void PlayOneShot() {
    GameScene::Shoot();
    for (int frame = 0; frame < 60 && GameScene::Waiting(); ++frame) Engine::Runtime::Step(Frame);
    for (int frame = 0; frame < 3600 && !GameScene::Waiting() && !GameScene::LevelDecided(); ++frame)
        Engine::Runtime::Step(Frame);
}

void GameSceneFrame(benchmark::State& state) {
    const bool shooting = state.range(0) == 1;
    GameScene scene;
    if (shooting) {
        for (int shot = 0; shot < 100 && !GameScene::LevelDecided(); ++shot) PlayOneShot();
        GiveUp();
        PlayOneShot();
    }
    long long calls = 0, frames = 0, levelEndCalls = 0, levelEnds = 0;
    for (auto _ : state) {
        if (shooting && (GameScene::Waiting() || GameScene::LevelDecided())) {
            state.PauseTiming();
            if (GameScene::LevelDecided()) {
                GiveUp();
                PlayOneShot();
            }
            GameScene::Shoot();
            state.ResumeTiming();
        }
        const bool wasPlaying = !GameScene::LevelDecided();
        const long long before = Bench::AllocationCount();
        Engine::Runtime::Step(Frame);
        const long long made = Bench::AllocationCount() - before;
        if (wasPlaying && GameScene::LevelDecided()) {
            levelEndCalls += made;
            ++levelEnds;
            continue;
        }
        calls += made;
        ++frames;
    }
    ReportHeapCalls(state, calls, frames);
    if (shooting && levelEnds)
        state.counters["level_end_heap_calls"] = static_cast<double>(levelEndCalls) / static_cast<double>(levelEnds);
    state.SetLabel(shooting ? "shot" : "idle");
}
BENCHMARK(GameSceneFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// CPU seconds of `frames` frames drawn into the renderer.
double DrawnSeconds(Engine::Renderer& renderer, int frames) {
    Engine::DrawPipeline::Install(renderer, Engine::Color::Black());
    Engine::Runtime::Step(Frame); // warms the renderer's caches
    const double start = ThreadSeconds();
    for (int i = 0; i < frames; ++i) Engine::Runtime::Step(Frame);
    const double seconds = ThreadSeconds() - start;
    Engine::DrawPipeline::Uninstall();
    return seconds;
}

void GameSceneDrawnFrame(benchmark::State& state) {
    GameScene scene;
    auto headless = Engine::Renderer::CreateHeadless(540, 960);
    if (!headless) return state.SkipWithError("no headless renderer");
    Engine::DrawPipeline::Install(*headless, Engine::Color::Black());
    for (int frame = 0; frame < 5; ++frame) Engine::Runtime::Step(Frame);
    for (auto _ : state) Engine::Runtime::Step(Frame);

    // The same frames through SDL's software renderer, drawing into a hidden window; the
    // frames without drawing are taken off both.
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 540, 960, SDL_WINDOW_HIDDEN);
    std::unique_ptr<Engine::Renderer> sdl = window ? Engine::Renderer::CreateForWindow(window) : nullptr;
    if (sdl) {
        constexpr int Frames = 30;
        Engine::DrawPipeline::Uninstall();
        const double bare = [] {
            const double start = ThreadSeconds();
            for (int i = 0; i < Frames; ++i) Engine::Runtime::Step(Frame);
            return ThreadSeconds() - start;
        }();
        const double own = DrawnSeconds(*headless, Frames) - bare;
        const double bySdl = DrawnSeconds(*sdl, Frames) - bare;
        state.counters["vs_sdl_renderer"] = bySdl > 0 ? own / bySdl : 0.0;
    }
    sdl.reset();
    if (window) SDL_DestroyWindow(window);
}
BENCHMARK(GameSceneDrawnFrame)->Unit(benchmark::kMillisecond);

} // namespace
