// Process start to the game scene, headless, on the built-in copies, each run with a fresh
// data directory. Target: under 300 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

void BM_StartToGameScene(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path dataDir = fs::temp_directory_path() / ("skyrondel-bench-" + std::to_string(::getpid()));
    const std::string command = std::string("SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy ") + SKYRONDEL_BINARY_PATH +
                                " --headless --frames 30 --data-dir " + dataDir.string() + " 2>&1";
    for (auto _ : state) {
        fs::remove_all(dataDir);
        const auto start = std::chrono::steady_clock::now();
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) {
            state.SkipWithError("cannot start the game");
            break;
        }
        char line[1024];
        bool reached = false;
        while (!reached && std::fgets(line, sizeof line, pipe))
            reached = std::string(line).find("Scene 'Game' loaded") != std::string::npos;
        const auto elapsed = std::chrono::steady_clock::now() - start;
        while (std::fgets(line, sizeof line, pipe)) {
        }
        ::pclose(pipe);
        if (!reached) {
            state.SkipWithError("the game scene was not reached");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
    }
    fs::remove_all(dataDir);
}
BENCHMARK(BM_StartToGameScene)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
