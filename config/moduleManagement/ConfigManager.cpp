#include "config/moduleManagement/ConfigManager.h"

#include "engine/base/Console.h"
#include "engine/base/Exceptions.h"
#include "engine/base/StaticReset.h"
#include "gameplay/palettes/ColorGroup.h"
#include "screens/Skin.h"

#include <string>

namespace Kestro::Skyrondel::ModuleManagement {

namespace {

struct Tables {
    IdTable<ConfigManager::SkinData> skinData;
    IdTable<ConfigManager::SkinPointer> skins;
    IdTable<ConfigManager::PalettePointer> colors;
};

Tables& State() {
    static Tables tables;
    static const bool registered = Engine::StaticReset::Register([] { State() = Tables{}; });
    (void)registered;
    return tables;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

float Channel(std::int32_t value) { return static_cast<float>(value & 0xFF) / 255.0f; }

} // namespace

void ConfigManager::ConvertSkins(const Modules::ConfigModule::ConfigSheet<Config::SkinDataTemplate>& sheet) {
    Tables& tables = State();
    for (const auto& row : sheet.ConfigItems) {
        SkinData data;
        data.id = row->id;
        data.cost = row->cost;
        data.name = row->name;
        // Unlock conditions count up: reaching the number is enough.
        data.condition = ReplaceAll(row->condition, "==", ">=");
        data.ability = row->ability;
        tables.skinData.Add(data.id, data);
        tables.skins.Add(data.id, UI::Skins::Skin::Create(data));
    }
    Engine::Console::Report(Engine::ConsoleSeverity::Info,
                            "generated " + std::to_string(tables.skinData.Count()) + " skins");
}

void ConfigManager::ConvertColors(const Modules::ConfigModule::ConfigSheet<Config::ColorTemplate>& sheet) {
    Tables& tables = State();
    for (const auto& row : sheet.ConfigItems) {
        std::vector<Engine::Color> colors{Engine::Color::White()};
        for (std::size_t slot = 0; slot < Config::ColorTemplate::ElementColorCount; ++slot)
            colors.push_back(GetColor(row->ElementColor(slot)));
        tables.colors.Add(row->Id(), std::make_shared<ColorGroup>(row->Id(), GetColor(row->frame_top),
                                                                  GetColor(row->frame_bottom), std::move(colors)));
    }
    Engine::Console::Report(Engine::ConsoleSeverity::Info,
                            "generated " + std::to_string(tables.colors.Count()) + " Colors");
    ColorGroup::ChangeColorPallet();
}

const ConfigManager::SkinData& ConfigManager::GetSkinData(std::int32_t id) { return State().skinData.Get(id); }
const std::vector<ConfigManager::SkinData>& ConfigManager::GetAllSkinData() { return State().skinData.Values(); }
const ConfigManager::SkinPointer& ConfigManager::GetSkin(std::int32_t id) { return State().skins.Get(id); }
const std::vector<ConfigManager::SkinPointer>& ConfigManager::GetAllSkins() { return State().skins.Values(); }
const ConfigManager::PalettePointer& ConfigManager::GetColorpallet(std::int32_t id) { return State().colors.Get(id); }
const std::vector<ConfigManager::PalettePointer>& ConfigManager::GetColorpallets() { return State().colors.Values(); }

Engine::Color ConfigManager::GetColor(const std::vector<std::int32_t>& rgb) {
    if (rgb.size() < 3) throw Engine::IndexOutOfRangeException("Index was outside the bounds of the array.");
    return {Channel(rgb[0]), Channel(rgb[1]), Channel(rgb[2]), 1};
}

} // namespace Kestro::Skyrondel::ModuleManagement
