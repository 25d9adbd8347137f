#include "config/moduleManagement/ConfigCheck.h"

#include "config/conditions/ConditionFactory.h"
#include "config/instructions/InstructionFactory.h"
#include "config/moduleManagement/ConfigManager.h"
#include "config/operations/OperationFactory.h"
#include "config/variables/ConfigMapping.h"
#include "engine/base/WhiteSpace.h"

#include <map>
#include <set>
#include <type_traits>

namespace Kestro::Skyrondel::ModuleManagement {
namespace {

using Instructions = Utility::ConfigInstructions::InstructionFactory;
using ValueType = Utility::ConfigInstructions::InstructionValueType;
using Configs = ConfigManager::Configs;

template <class T>
constexpr ValueType KindOf() {
    if constexpr (std::is_same_v<T, bool>) return ValueType::Boolean;
    else if constexpr (std::is_same_v<T, float>) return ValueType::Single;
    else return ValueType::Int32;
}

// The kind of value each bound game variable holds.
const std::map<std::string, ValueType>& BoundVariables() {
    static const std::map<std::string, ValueType> kinds = {
#define SKYRONDEL_BOUND_KIND(Type, Name, field, variable, saved) {variable, KindOf<Type>()},
        SKYRONDEL_CONFIG_MAPPING_PROPERTIES(SKYRONDEL_BOUND_KIND)
#undef SKYRONDEL_BOUND_KIND
    };
    return kinds;
}

[[noreturn]] void Refuse(Configs sheet, const std::string& problem) {
    throw Engine::FormatException("Sheet " + ConfigManager::FileName(sheet) + ": " + problem);
}

template <class T>
const ConfigManager::Sheet<T>& Require(Modules::ConfigModule::ConfigModule& module, Configs id) {
    auto sheet = module.GetSheet<T>(static_cast<std::int32_t>(id));
    if (!sheet) Refuse(id, "not loaded");
    return *sheet;
}

template <class Row, class IdOf>
void RequireUniqueIds(const ConfigManager::Sheet<Row>& sheet, Configs id, IdOf idOf) {
    std::set<std::int32_t> seen;
    for (const auto& row : sheet.ConfigItems)
        if (!seen.insert(idOf(*row)).second) Refuse(id, "the id " + std::to_string(idOf(*row)) + " is repeated");
}

void CheckVariables(const ConfigManager::Sheet<Config::VariableTemplate>& sheet) {
    std::map<std::string, ValueType> given;
    for (const auto& row : sheet.ConfigItems) {
        Utility::ConfigInstructions::InstructionValue value;
        ValueType kind{};
        Instructions::ParseToValue(row->standard, value, kind);
        given.emplace(row->name, kind);
    }
    for (const auto& [name, kind] : BoundVariables()) {
        auto found = given.find(name);
        if (found == given.end()) Refuse(Configs::Variables, "the game variable " + name + " is missing");
        if (found->second != kind) Refuse(Configs::Variables, "the default of " + name + " is of another kind");
    }
}

// Syntax only: the parsers look the variables up, and none exist before the conversion.
void CheckSkins(const ConfigManager::Sheet<Config::SkinDataTemplate>& sheet) {
    using Utility::ConfigInstructions::Conditions::ConditionFactory;
    using Utility::ConfigInstructions::Operations::OperationFactory;
    RequireUniqueIds(sheet, Configs::Skins, [](const Config::SkinDataTemplate& row) { return row.id; });
    for (const auto& row : sheet.ConfigItems) {
        const auto data = ConfigManager::MakeSkinData(*row);
        const std::string_view condition = Engine::TrimWhiteSpace(data.condition);
        const bool constant = condition.find("true") != condition.npos || condition.find("false") != condition.npos;
        if (!condition.empty() && !constant && !ConditionFactory::MatchesCondition(condition))
            Refuse(Configs::Skins, "the condition " + data.condition + " does not parse");
        if (!Engine::IsNullOrWhiteSpace(data.ability) && !OperationFactory::MatchesOperation(data.ability))
            Refuse(Configs::Skins, "the ability " + data.ability + " does not parse");
    }
}

void CheckColors(const ConfigManager::Sheet<Config::ColorTemplate>& sheet) {
    for (const auto& row : sheet.ConfigItems) {
        ConfigManager::GetColor(row->frame_top);
        ConfigManager::GetColor(row->frame_bottom);
        for (std::size_t slot = 0; slot < Config::ColorTemplate::ElementColorCount; ++slot)
            ConfigManager::GetColor(row->ElementColor(slot));
    }
}

} // namespace

void ConfigCheck::Verify(Modules::ConfigModule::ConfigModule& module) {
    RequireUniqueIds(Require<Config::LevelDataTemplate>(module, Configs::Levels), Configs::Levels,
                     [](const Config::LevelDataTemplate& row) { return row.Id(); });
    CheckVariables(Require<Config::VariableTemplate>(module, Configs::Variables));
    CheckSkins(Require<Config::SkinDataTemplate>(module, Configs::Skins));
    CheckColors(Require<Config::ColorTemplate>(module, Configs::Colors));
    for (const auto& row : Require<Config::NotificationTemplate>(module, Configs::Notifications).ConfigItems)
        ConfigManager::GetDelay(row->delay);
}

} // namespace Kestro::Skyrondel::ModuleManagement
