/*
 * Walks through the loaded sheets before anything is converted and throws at the first thing the
 * conversion would stumble over. Where it can, it calls the conversion's own functions, such as
 * MakeLevelData, MakeSkinData, GetColor and GetDelay, and drops their results, so check and
 * conversion agree on what is acceptable. Verify drives the checks in sequence. The variables
 * sheet has to be read before the skins sheet, because the defaults gathered from it are what the
 * skins' conditions and abilities are tested against.
 */
#include "config/moduleManagement/ConfigCheck.h"

#include "config/conditions/ConditionFactory.h"
#include "config/instructions/IInstructionValueProvider.h"
#include "config/instructions/InstructionFactory.h"
#include "config/moduleManagement/ConfigManager.h"
#include "config/operations/OperationFactory.h"
#include "config/variables/ConfigMapping.h"
#include "engine/base/WhiteSpace.h"

#include <algorithm>
#include <map>
#include <set>
#include <type_traits>

namespace Kestro::Skyrondel::ModuleManagement {
namespace {

using Instructions = Utility::ConfigInstructions::InstructionFactory;
using ValueType = Utility::ConfigInstructions::InstructionValueType;
using Configs = ConfigManager::Configs;

// Turns the C++ type of a bound variable into the kind its default must parse to. Whatever is
// neither bool nor float ends up as Int32, so a new type in the mapping list needs its own branch
// here if it is not an integer.
template <class T>
constexpr ValueType KindOf() {
    if constexpr (std::is_same_v<T, bool>) return ValueType::Boolean;
    else if constexpr (std::is_same_v<T, float>) return ValueType::Single;
    else return ValueType::Int32;
}

// The kind of value each bound game variable holds.
const std::map<std::string, ValueType>& BoundVariables() {
    // The mapping list is expanded with a macro that turns an entry into one pair: an entry of
    // type float gives {variable, ValueType::Single}. A variable added to the list is therefore
    // checked without a change here.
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

// The result refers to a sheet the module holds, so the module must keep its sheets until the
// check is over.
template <class T>
const ConfigManager::Sheet<T>& Require(Modules::ConfigModule::ConfigModule& module, Configs id) {
    auto sheet = module.GetSheet<T>(static_cast<std::int32_t>(id));
    if (!sheet) Refuse(id, "not loaded");
    return *sheet;
}

// insert reports false for an id that is already in the set, so the second row with the same id is
// the one refused.
template <class Row, class IdOf>
void RequireUniqueIds(const ConfigManager::Sheet<Row>& sheet, Configs id, IdOf idOf) {
    std::set<std::int32_t> seen;
    for (const auto& row : sheet.ConfigItems)
        if (!seen.insert(idOf(*row)).second) Refuse(id, "the id " + std::to_string(idOf(*row)) + " is repeated");
}

using Defaults = std::map<std::string, Utility::ConfigInstructions::InstructionValue, std::less<>>;

// The variables sheet's defaults by name, as the conversion will create them.
Defaults CheckVariables(const ConfigManager::Sheet<Config::VariableTemplate>& sheet) {
    Defaults defaults;
    std::map<std::string, ValueType> given;
    for (const auto& row : sheet.ConfigItems) {
        Utility::ConfigInstructions::InstructionValue value;
        ValueType kind{};
        Instructions::ParseToValue(row->standard, value, kind);
        const std::string name(Engine::TrimWhiteSpace(row->name));
        if (value.IsNull()) Refuse(Configs::Variables, "the variable " + name + " has no default");
        // emplace leaves an existing entry alone, so for a repeated name both maps hold the kind
        // and value of its first row.
        given.emplace(name, kind);
        defaults.emplace(name, std::move(value));
    }
    // Checked from the game's side: a bound variable must be in the sheet, but the sheet may hold
    // further variables that the game does not bind.
    for (const auto& [name, kind] : BoundVariables()) {
        auto found = given.find(name);
        if (found == given.end()) Refuse(Configs::Variables, "the game variable " + name + " is missing");
        if (found->second != kind) Refuse(Configs::Variables, "the default of " + name + " is of another kind");
    }
    return defaults;
}

// The variables a skin's condition reads before any of them exists: the sheet's defaults.
class DefaultValues : public Utility::ConfigInstructions::IInstructionValueProvider {
public:
    explicit DefaultValues(const Defaults& defaults) : defaults(defaults) {}
    Utility::ConfigInstructions::InstructionValue GetVariable(const std::string& name, bool& requireParsing) override {
        requireParsing = true;
        // Trimmed as CheckVariables trims the names, so "coins " in a condition still finds
        // "coins".
        auto found = defaults.find(Engine::TrimWhiteSpace(name));
        if (found == defaults.end()) Refuse(Configs::Skins, "the variable " + name + " is not in the variables sheet");
        return found->second;
    }
    // Writes are dropped, so evaluating one skin's condition cannot change what the next one
    // reads.
    void SetVariable(const std::string&, const Utility::ConfigInstructions::InstructionValue&) override {}

private:
    // Refers to the caller's map, which must outlive this object.
    const Defaults& defaults;
};

// Each condition is parsed and evaluated, and each ability read, as making the skin would,
// against the variables the sheet will create.
void CheckSkins(const ConfigManager::Sheet<Config::SkinDataTemplate>& sheet, const Defaults& defaults) {
    using Utility::ConfigInstructions::Conditions::ConditionFactory;
    using Utility::ConfigInstructions::Operations::OperationFactory;
    RequireUniqueIds(sheet, Configs::Skins, [](const Config::SkinDataTemplate& row) { return row.id; });
    DefaultValues values(defaults);
    for (const auto& row : sheet.ConfigItems) {
        // The condition is tested in its converted form, with "==" already replaced, because that
        // is the text the skin will be made from.
        const auto data = ConfigManager::MakeSkinData(*row);
        // A purchase pays the price out of the wallet: a negative one would fill it.
        if (data.cost < 0) Refuse(Configs::Skins, "the skin " + std::to_string(data.id) + " has a negative cost");
        // The outcome of the condition does not matter, as a locked skin is valid too; what counts
        // is that parsing and evaluating do not throw.
        if (!Engine::IsNullOrWhiteSpace(data.condition)) ConditionFactory::ParseCondition(data.condition)->Evaluate(values);
        if (Engine::IsNullOrWhiteSpace(data.ability)) continue;
        const auto assignment = OperationFactory::ReadAssignment(data.ability);
        auto found = defaults.find(assignment.Variable);
        if (found == defaults.end())
            Refuse(Configs::Skins, "the ability " + data.ability + " sets a variable the variables sheet lacks");
        if (found->second.Type() != assignment.Value.Type())
            Refuse(Configs::Skins, "the ability " + data.ability + " sets a value of another kind");
    }
}

// Palette 0 is the one the conversion makes current.
void CheckColors(const ConfigManager::Sheet<Config::ColorTemplate>& sheet) {
    RequireUniqueIds(sheet, Configs::Colors, [](const Config::ColorTemplate& row) { return row.Id(); });
    if (std::none_of(sheet.ConfigItems.begin(), sheet.ConfigItems.end(), [](const auto& row) { return row->Id() == 0; }))
        Refuse(Configs::Colors, "there is no palette 0");
    // GetColor is called for its exception: a colour of two numbers throws here. That exception,
    // unlike those of Refuse, does not name the sheet.
    for (const auto& row : sheet.ConfigItems) {
        ConfigManager::GetColor(row->frame_top);
        ConfigManager::GetColor(row->frame_bottom);
        for (std::size_t slot = 0; slot < Config::ColorTemplate::ElementColorCount; ++slot)
            ConfigManager::GetColor(row->ElementColor(slot));
    }
}

// Notifications are scheduled group by group from 0 up: a missing id would stop them there.
void CheckNotifications(const ConfigManager::Sheet<Config::NotificationTemplate>& sheet) {
    // A set sorts the ids and merges repeats, so rows of one group may be scattered over the sheet
    // in whatever order.
    std::set<std::int32_t> groups;
    for (const auto& row : sheet.ConfigItems) {
        ConfigManager::GetDelay(row->delay);
        groups.insert(row->groupId);
    }
    std::int32_t expected = 0;
    // For the ids 0, 1, 3 the third comparison is 3 against 2. It fails after expected has moved
    // on to 3, so expected - 1 names the missing id 2. A sheet without rows passes.
    for (std::int32_t group : groups)
        if (group != expected++)
            Refuse(Configs::Notifications, "the notification groups skip the id " + std::to_string(expected - 1));
}

} // namespace

void ConfigCheck::Verify(Modules::ConfigModule::ConfigModule& module) {
    const auto& levels = Require<Config::LevelDataTemplate>(module, Configs::Levels);
    RequireUniqueIds(levels, Configs::Levels, [](const Config::LevelDataTemplate& row) { return row.Id(); });
    // The level records are thrown away; this finds difficulties that span too wide a range.
    for (const auto& row : levels.ConfigItems) ConfigManager::MakeLevelData(*row);
    const Defaults defaults = CheckVariables(Require<Config::VariableTemplate>(module, Configs::Variables));
    CheckSkins(Require<Config::SkinDataTemplate>(module, Configs::Skins), defaults);
    CheckColors(Require<Config::ColorTemplate>(module, Configs::Colors));
    CheckNotifications(Require<Config::NotificationTemplate>(module, Configs::Notifications));
}

} // namespace Kestro::Skyrondel::ModuleManagement
