// The scripted win-then-lose run, headless, with and without --screenshot: the CPU time of
// the run with the screenshot over that of the run without. Target: at most 2.
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/resource.h>

namespace {

double ChildrenCpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The CPU seconds of one run; negative when it failed.
double RunCpuSeconds(const std::string& extra) {
    const auto dataDir = Bench::FreshDirectory("skyrondel-screenshot-bench");
    const std::string command = std::string("SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy ") + SKYRONDEL_BINARY_PATH +
                                " --headless --unpaced --seed 1 --frames 2500 --input " + SKYRONDEL_INPUT_SCRIPT +
                                " --data-dir " + dataDir.string() + extra + " >/dev/null 2>&1";
    const double before = ChildrenCpuSeconds();
    const int status = std::system(command.c_str());
    const double spent = ChildrenCpuSeconds() - before;
    std::filesystem::remove_all(dataDir);
    return status == 0 ? spent : -1;
}

void ScriptedRunWithScreenshot(benchmark::State& state) {
    const auto shots = Bench::FreshDirectory("skyrondel-screenshot-bench-shots");
    double with = 0, without = 0;
    for (auto _ : state) {
        const double plain = RunCpuSeconds("");
        const double shot = RunCpuSeconds(" --screenshot " + (shots / "last.png").string());
        if (plain < 0 || shot < 0) {
            state.SkipWithError("the scripted run failed");
            break;
        }
        without += plain;
        with += shot;
    }
    std::filesystem::remove_all(shots);
    state.counters["cpu_ratio_with_screenshot"] = without > 0 ? with / without : 0;
}
BENCHMARK(ScriptedRunWithScreenshot)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
