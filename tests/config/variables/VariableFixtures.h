/*
 * Gives the variable tests a store they can inspect and a complete sheet to bind. A test calls
 * InstallStore, fills the returned store if it needs saved values, then calls CreateSheetVariables
 * and finally MapInstance. The row order is shared knowledge: tests match rows with
 * ConfigMapping's properties by index and take the first 17 as the saved counters.
 */
#pragma once
// The secure preferences as an in-memory map, and the variables sheet's rows.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/variables/ConfigMapper.h"
#include "config/variables/ConfigMapping.h"
#include "config/variables/ConfigVariable.h"
#include "config/variables/ISecurePreferenceStore.h"

namespace VariableFixtures {

// Values keep the exact box type they were given, with no conversion as a file might cause. Both
// members are public so that tests can seed and read them directly.
class InMemoryPreferenceStore : public Kestro::Skyrondel::Utility::ConfigInstructions::ConfigHelpers::ISecurePreferenceStore {
public:
    bool Has(const std::string& key) const override { return values.count(key) != 0; }
    Engine::Box Get(const std::string& key, const Engine::Box& defaultValue) const override {
        auto found = values.find(key);
        return found == values.end() ? defaultValue : found->second;
    }
    // Counting here as well as in Save() makes `saves` the number of file writes, however they
    // were asked for.
    void Set(const std::string& key, const Engine::Box& value, bool executeSave) override {
        values[key] = value;
        if (executeSave) ++saves;
    }
    void Save() override { ++saves; }

    std::map<std::string, Engine::Box> values;
    int saves = 0;
};

// The caller and the installed store are the same object, so entries added after this call are
// still seen when mapping reads them.
inline std::shared_ptr<InMemoryPreferenceStore> InstallStore() {
    auto store = std::make_shared<InMemoryPreferenceStore>();
    Kestro::Skyrondel::Utility::ConfigInstructions::ConfigHelpers::ISecurePreferenceStore::Install(store);
    return store;
}

struct SheetRow {
    const char* name;
    const char* standard;
};

// Every default differs, so a property bound to the wrong variable shows.
inline const std::vector<SheetRow>& SheetRows() {
    // Keep the order and the names in step with ConfigMapping; a new saved counter belongs among
    // the first 17 and moves that limit in the tests. The literals also vary in form, with a
    // decimal comma, a leading sign and booleans.
    static const std::vector<SheetRow> rows = {
        {"bonus_stars_collected", "1"}, {"max_speed_achieved", "2"}, {"powerups_collected", "3"},
        {"levels_finished", "4"}, {"videoads_watched", "5"}, {"levels_with_all_stars_finished", "6"},
        {"turns_in_endless_mode_finished", "7"}, {"elements_smashed", "8"}, {"levels_with_timestop_finished", "9"},
        {"levels_with_max_multiplier_finished", "10"}, {"elements_collided", "11"}, {"player_squashed", "12"},
        {"levels_in_one_turn_finished", "13"}, {"split_powerups_collected", "14"},
        {"levels_with_crush_finished", "15"}, {"levels_with_chain_finished", "16"}, {"skins_unlocked", "17"},
        {"bonus_stars_possible", "18"}, {"movement_multiplier", "1.25"}, {"powerup_duration_multiplier", "19"},
        {"skin_scale_multiplier", "0,75"}, {"additional_turns", "-20"}, {"min_bonus_stars", "21"},
        {"min_start_number", "+22"}, {"always_crush_through", "true"}, {"bonus_stars_per_powerup", "false"},
        {"start_level_with_timestop", "true"}, {"min_multiplier", "23"}, {"number_raised_with_speed", "false"},
        {"only_destructive_turns_count", "true"}, {"collisions_with_ground", "24"}, {"number_of_clones", "25"},
        {"damage_element_on_collision", "26"}, {"second_chance_activates_powerups", "false"},
        {"element_number_reduced", "27"}, {"destruction_radius", "3.5"}, {"respawn_powerups", "true"},
    };
    return rows;
}

// Creates the sheet's variables, leaving out the row named `missing`.
inline void CreateSheetVariables(std::string_view missing = {}) {
    // The comparison is by text, as one side is a string_view. Creation follows row order, and a
    // left-out row makes a later MapInstance() throw at that property.
    for (const SheetRow& row : SheetRows())
        if (row.name != missing)
            Kestro::Skyrondel::Utility::ConfigInstructions::ConfigHelpers::ConfigVariable::Create(row.name, "", row.standard);
}

// Binds ConfigMapping's instance, as the configuration does.
inline void MapInstance() {
    using namespace Kestro::Skyrondel::Utility;
    // The box shares the singleton, so the bound values appear in ConfigMapping::Instance(). A
    // second call without a reset throws, because mapping is allowed once.
    const ConfigInstructions::ConfigHelpers::ConfigMapper::MapTarget targets[] = {
        Engine::Box::FromShared(ConfigInstruction::ConfigHelpers::ConfigMapping::Instance())};
    ConfigInstructions::ConfigHelpers::ConfigMapper::MapTo(targets);
}

} // namespace VariableFixtures
