/*
 * Defines a single table of properties and expands it into the fields and accessors of
 * ConfigMapping; the source file expands it once more for reflection. The parts thus cannot drift
 * apart: a new row yields the field, the getter, the setter and the registered property. Values
 * arrive from outside, when ConfigMapper binds the object and writes the variables' values through
 * the setters. From then on a mapped variable reads its value back from the property, so a counter
 * raised by gameplay is what gets saved.
 */
#pragma once
// The game's tunable numbers and achievement counters as plain properties, so gameplay reads
// them without a lookup. Each property is the member of one game variable; the first 17 are
// the saved counters. Gameplay raises the counters through the properties (no change event);
// the modifiers change through their variables.
#include <cstdint>
#include <memory>

#include "config/instructions/IInstructionValueProvider.h"

namespace Kestro::Skyrondel::Utility::ConfigInstruction::ConfigHelpers {

// X(type, property name, field, variable name, saved), in binding order.
#define SKYRONDEL_CONFIG_MAPPING_PROPERTIES(X)                                                            \
    X(std::int32_t, BonusStarsCollected, bonusStarsCollected, "bonus_stars_collected", true)              \
    X(std::int32_t, ReachedMaxSpeed, reachedMaxSpeed, "max_speed_achieved", true)                         \
    X(std::int32_t, CollectedPowerups, collectedPowerups, "powerups_collected", true)                     \
    X(std::int32_t, LevelsFinished, levelsFinished, "levels_finished", true)                              \
    X(std::int32_t, AdsWatched, adsWatched, "videoads_watched", true)                                     \
    X(std::int32_t, LevelsFinishedWithAllStars, levelsFinishedWithAllStars, "levels_with_all_stars_finished", true) \
    X(std::int32_t, TurnsInEndlessmodeFinished, turnsInEndlessmodeFinished, "turns_in_endless_mode_finished", true) \
    X(std::int32_t, DestroyedElementsNoBounce, destroyedElementsNoBounce, "elements_smashed", true)       \
    X(std::int32_t, LevelsFinishedWithTimestop, levelsFinishedWithTimestop, "levels_with_timestop_finished", true) \
    X(std::int32_t, LevelsFinishedWithMaxMultiplier, levelsFinishedWithMaxMultiplier,                     \
      "levels_with_max_multiplier_finished", true)                                                        \
    X(std::int32_t, ElementCollisions, elementCollisions, "elements_collided", true)                      \
    X(std::int32_t, PlayerCrushed, playerCrushed, "player_squashed", true)                                \
    X(std::int32_t, LevelsFinishedWithOneMove, levelsFinishedWithOneMove, "levels_in_one_turn_finished", true) \
    X(std::int32_t, SplitPowerupsCollected, splitPowerupsCollected, "split_powerups_collected", true)      \
    X(std::int32_t, LevelsFinishedWithCrush, levelsFinishedWithCrush, "levels_with_crush_finished", true) \
    X(std::int32_t, LevelsFinishedWithChainreaction, levelsFinishedWithChainreaction,                     \
      "levels_with_chain_finished", true)                                                                 \
    X(std::int32_t, SkinsUnlocked, skinsUnlocked, "skins_unlocked", true)                                 \
    X(std::int32_t, PossibleBonusStars, possibleBonusStars, "bonus_stars_possible", false)                \
    X(float, MovementMultiplier, movementMultiplier, "movement_multiplier", false)                        \
    X(std::int32_t, PowerupDurationMultiplier, powerupDurationMultiplier, "powerup_duration_multiplier", false) \
    X(float, SkinScaleMultiplier, skinScaleMultiplier, "skin_scale_multiplier", false)                    \
    X(std::int32_t, AdditionalTurns, additionalTurns, "additional_turns", false)                          \
    X(std::int32_t, MinBonusStars, minBonusStars, "min_bonus_stars", false)                               \
    X(std::int32_t, StartNumber, startNumber, "min_start_number", false)                                  \
    X(bool, AlwaysCrushThrough, alwaysCrushThrough, "always_crush_through", false)                        \
    X(bool, BonusStarsPerPowerup, bonusStarsPerPowerup, "bonus_stars_per_powerup", false)                 \
    X(bool, StartLevelWithNoMove, startLevelWithNoMove, "start_level_with_timestop", false)               \
    X(std::int32_t, MinMultiplier, minMultiplier, "min_multiplier", false)                                \
    X(bool, NumberRaisedWithSpeed, numberRaisedWithSpeed, "number_raised_with_speed", false)              \
    X(bool, OnlyDestructiveTurnsCount, onlyDestructiveTurnsCount, "only_destructive_turns_count", false)  \
    X(std::int32_t, CollisionsWithGround, collisionsWithGround, "collisions_with_ground", false)           \
    X(std::int32_t, NumberOfClones, numberOfClones, "number_of_clones", false)                            \
    X(std::int32_t, DamageElementOnCollision, damageElementOnCollision, "damage_element_on_collision", false) \
    X(bool, SecondChanceActivatesPowerups, secondChanceActivatesPowerups, "second_chance_activates_powerups", false) \
    X(std::int32_t, ElementNumberReduced, elementNumberReduced, "element_number_reduced", false)           \
    X(float, DestructionRadius, destructionRadius, "destruction_radius", false)                           \
    X(bool, RespawnPowerups, respawnPowerups, "respawn_powerups", false)

// Plays two roles that use different names. As a plain object it offers typed properties such as
// MovementMultiplier; as an instruction value provider it answers to variable names such as
// "movement_multiplier" and passes them to the container. A new row in the table also needs a game
// variable of that name, or binding this object stops with MissingVariableException. The class
// sits in the namespace ConfigInstruction, while its interface comes from ConfigInstructions, so
// the one letter matters when qualifying names.
class ConfigMapping : public ConfigInstructions::IInstructionValueProvider {
public:
    // Made on first use.
    static const std::shared_ptr<ConfigMapping>& Instance();
    // A fresh, unbound object becomes the Instance.
    static void Reset();

// Uses only the first three columns; the variable name and the saved flag matter to the
// registration alone. The row for AdsWatched gives AdsWatched(), which returns adsWatched, and
// SetAdsWatched(value), which assigns it. The setter neither checks a range nor raises an event,
// so code that must announce a change has to go through the variable.
#define SKYRONDEL_CONFIG_MAPPING_ACCESSORS(Type, Name, field, variable, saved) \
    Type Name() const { return field; }                                     \
    void Set##Name(Type value) { field = value; }
    // The accessors may name the fields although these are declared further down, because member
    // function bodies are compiled as if the class were complete.
    SKYRONDEL_CONFIG_MAPPING_PROPERTIES(SKYRONDEL_CONFIG_MAPPING_ACCESSORS)
#undef SKYRONDEL_CONFIG_MAPPING_ACCESSORS

    // The current value of the variable container's variable; asks the caller to read it
    // again from its text form.
    ConfigInstructions::InstructionValue GetVariable(const std::string& name, bool& requireParsing) override;
    // Passes the value to the container under the variable's name and touches no field here
    // directly. A property changes through this call only when its variable is bound to it.
    void SetVariable(const std::string& name, const ConfigInstructions::InstructionValue& value) override;

private:
// The empty braces start numbers at 0 and flags at false. Before a mapping is made a multiplier
// such as movementMultiplier therefore reads 0, not 1, so the mapping has to come before gameplay
// uses these values.
#define SKYRONDEL_CONFIG_MAPPING_FIELD(Type, Name, field, variable, saved) Type field{};
    // The macro is undefined again right after use, as this header is included by other sources
    // and the helper should not reach them. The table itself stays defined, because the
    // registration in the source file needs it.
    SKYRONDEL_CONFIG_MAPPING_PROPERTIES(SKYRONDEL_CONFIG_MAPPING_FIELD)
#undef SKYRONDEL_CONFIG_MAPPING_FIELD
};

} // namespace Kestro::Skyrondel::Utility::ConfigInstruction::ConfigHelpers
