// Converting a 200-character notification text with five placeholders; aim: under 5 us.
#include <benchmark/benchmark.h>

#include <string>

#include "core/templating/TemplateParser.h"
#include "core/templating/TemplateVars.h"

using namespace Kestro::Skyrondel::Utility::Templating;

static void BM_ConvertTemplate(benchmark::State& state) {
    // Registered afresh each run: another benchmark's reset may have removed them.
    const char* names[] = {"bench_stars", "bench_level", "bench_best", "bench_skin", "bench_runs"};
    int value = 1;
    for (const char* name : names) {
        TemplateVars::permanentPlaceholders().erase(name);
        TemplateVars::RegisterPermanentPlaceholder(name, [value] { return Engine::Box(value * 1234); });
        ++value;
    }
    std::string text = "You collected $bench_stars stars on level $bench_level, your best is $bench_best. "
                       "The $bench_skin skin is waiting for you after $bench_runs more runs. Come back soon and ";
    while (text.size() < 200) text += "x";
    for (auto _ : state) benchmark::DoNotOptimize(TemplateParser::Convert(text));
    for (const char* name : names) TemplateVars::permanentPlaceholders().erase(name);
}
BENCHMARK(BM_ConvertTemplate);
