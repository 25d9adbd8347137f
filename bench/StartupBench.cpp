// Process start to the game scene, headless, on the built-in copies, each run with a fresh
// data directory. Target: under 300 ms. cpu_ms is the game's CPU time (user and system)
// until it reached the game scene.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// User and system CPU seconds of a running process so far.
double CpuSeconds(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto afterName = stat.rfind(')');
    if (afterName == std::string::npos) return 0;
    std::istringstream fields(stat.substr(afterName + 2));
    std::string skip;
    for (int i = 0; i < 11; ++i) fields >> skip; // state .. cmajflt
    double user = 0, system = 0;
    fields >> user >> system;
    return (user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

void BM_StartToGameScene(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path dataDir = fs::temp_directory_path() / ("skyrondel-bench-" + std::to_string(::getpid()));
    // The shell gives way to the game (exec), which prints its process id first.
    const std::string command = std::string("echo $$; exec env SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy ") +
                                SKYRONDEL_BINARY_PATH + " --headless --frames 30 --data-dir " + dataDir.string() + " 2>&1";
    double cpu = 0;
    for (auto _ : state) {
        fs::remove_all(dataDir);
        const auto start = std::chrono::steady_clock::now();
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) {
            state.SkipWithError("cannot start the game");
            break;
        }
        char line[1024];
        const pid_t game = std::fgets(line, sizeof line, pipe) ? static_cast<pid_t>(std::atol(line)) : 0;
        bool reached = false;
        while (!reached && std::fgets(line, sizeof line, pipe))
            reached = std::string(line).find("Scene 'Game' loaded") != std::string::npos;
        const auto elapsed = std::chrono::steady_clock::now() - start;
        if (game > 0) cpu += CpuSeconds(game);
        while (std::fgets(line, sizeof line, pipe)) {
        }
        ::pclose(pipe);
        if (!reached) {
            state.SkipWithError("the game scene was not reached");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu * 1e3, benchmark::Counter::kAvgIterations);
    fs::remove_all(dataDir);
}
BENCHMARK(BM_StartToGameScene)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
