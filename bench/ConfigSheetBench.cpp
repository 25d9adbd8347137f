// Reading a level sheet of 1,000 levels with 40 elements each and converting it into rows;
// the target is under 100 ms.
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "config/moduleManagement/ConfigManagerSerializer.h"
#include "config/sheets/LevelDataTemplate.h"

namespace {

std::string LevelSheet(int levels, int elements) {
    std::string text = "[";
    for (int level = 0; level < levels; ++level) {
        text += level ? "," : "";
        text += R"({"$type": "Kestro.Skyrondel.Config.LevelDataTemplate, Skyrondel.Game", "Id": )" + std::to_string(level + 1) +
                R"(, "Name": "Level", "DiamondTurnLimits": [3, 5, 8], "DropDistance": 0.5, "MaxMoves": 30, "Elements": [)";
        for (int element = 0; element < elements; ++element) {
            text += element ? "," : "";
            text += R"({"AnchorOffset": {"x": 12.5, "y": -40}, "ColorId": 2, "RelativeNumber": 0.25, "Rotation": 45,
                "Scale": {"x": 1, "y": 1}, "SelfRotationSpeed": 0, "ShapeId": 3, "TrueNumber": 17, "hasDiamond": false,
                "LocalPos": {"x": 100, "y": 200}, "Movement": {"$type":
                "Kestro.SkyRondelEditor.Serialization.LinearMovementData, Skyrondel.Game", "frequency": 1.5,
                "Path": {"x": 0, "y": 50}, "targetScale": 1, "startPhaseOffset": 0.5}})";
        }
        text += R"(], "Powerups": [{"Id": 1, "LocalPos": {"x": 10, "y": 20}}]})";
    }
    return text + "]";
}

void ReadLevelSheet(benchmark::State& state) {
    const std::string text = LevelSheet(1000, 40);
    Kestro::Skyrondel::ModuleManagement::ConfigManagerSerializer serializer;
    using Rows = std::vector<std::shared_ptr<Kestro::Skyrondel::Config::LevelDataTemplate>>;
    for (auto _ : state) {
        Rows rows = serializer.DeSerialize<Rows>(text);
        benchmark::DoNotOptimize(rows);
    }
    state.SetLabel(std::to_string(text.size() / 1024) + " KiB");
}
BENCHMARK(ReadLevelSheet)->Unit(benchmark::kMillisecond);

// The same text built into a generic JSON tree, for comparison: the read above never builds
// one (it converts in one pass), which is why it is the faster of the two.
void BuildLevelSheetJsonTree(benchmark::State& state) {
    const std::string text = LevelSheet(1000, 40);
    for (auto _ : state) {
        auto json = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(json);
    }
}
BENCHMARK(BuildLevelSheetJsonTree)->Unit(benchmark::kMillisecond);

} // namespace
