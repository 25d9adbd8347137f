/*
 * Checks the sheets that ship with the game as data. Each test loads them into the fixture's
 * module with LoadConfigFromResources, lets ConvertConfig build the game's objects, and reads the
 * results back through ConfigManager, ConfigMapping or the variable container. The skin and
 * language tests then compare these results with the asset catalogue, the files on disk, the scene
 * files and the translation texts, so a new skin or variable without its assets or texts fails
 * here.
 */
#include "ConfigFixture.h"

#include "config/moduleManagement/ConfigCheck.h"
#include "config/operations/AssignOperation.h"
#include "config/variables/ConfigMapping.h"
#include "config/variables/ConfigVariableContainer.h"
#include "engine/assets/Resources.h"
#include "engine/base/WholeFile.h"
#include "modules/translation/TranslationJson.h"
#include "modules/translation/TranslationModule.h"
#include "screens/Skin.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <set>

namespace {

using BuiltInDataTest = ConfigFixture;
using Kestro::Skyrondel::Utility::ConfigInstruction::ConfigHelpers::ConfigMapping;

TEST_F(BuiltInDataTest, EverySheetLoadsPassesTheCheckAndConverts) {
    ConfigManager::LoadConfigFromResources();
    // The check reads the loaded sheets, so it stands between loading and converting.
    EXPECT_NO_THROW(Kestro::Skyrondel::ModuleManagement::ConfigCheck::Verify(*module));
    EXPECT_NO_THROW(ConfigManager::ConvertConfig());
    // GetColorpallet throws for an id without a palette, so this demands that palettes 0, 1 and 2
    // exist.
    for (int id : {0, 1, 2}) EXPECT_NO_THROW(ConfigManager::GetColorpallet(id)) << id;
    EXPECT_GT(ConfigManager::GetNotificationGroupCount(), 0);
}

TEST_F(BuiltInDataTest, LevelsAreValidAndCoverEveryDifficulty) {
    ConfigManager::LoadConfigFromResources();
    ConfigManager::ConvertConfig();
    std::set<int> covered;
    for (const auto& level : ConfigManager::GetAllLevels()) {
        EXPECT_TRUE(level.IsValid());
        // A length of 0 is allowed: such a level serves a single difficulty.
        EXPECT_GE(level.DifficultyRange.length, 0) << level.Id;
        EXPECT_FALSE(level.Elements.empty()) << level.Id;
        for (const auto& element : level.Elements) {
            // Colour ids index a converted palette, where 0 is the white added in front and 1 to 6
            // are the colours of the sheet.
            EXPECT_GE(element.ColorId, 1);
            EXPECT_LE(element.ColorId, 6);
            EXPECT_GE(element.ShapeId, 0);
            EXPECT_LE(element.ShapeId, 4);
            EXPECT_GE(element.TrueNumber, 1);
            // The limit works out at -195, and an element exactly there already fails.
            EXPECT_GT(element.LocalPos().y, -295 + 100) << "starts too close to the floor line";
        }
        // End() belongs to the range, so a level whose start equals its end still covers one
        // difficulty. Overlapping levels do no harm in a set.
        for (int d = level.DifficultyRange.start; d <= level.DifficultyRange.End(); ++d) covered.insert(d);
    }
    // Both ends count, which makes 101 difficulties that need at least one level.
    for (int d = 0; d <= 100; ++d) EXPECT_TRUE(covered.count(d)) << "no level for difficulty " << d;
}

// Every skin's condition and ability run against the game variables, and its assets are
// in the catalogue and on disk.
TEST_F(BuiltInDataTest, EverySkinRunsAndHasItsAssets) {
    ConfigManager::LoadConfigFromResources();
    ConfigManager::ConvertConfig();
    // The catalogue maps an asset key to a path relative to the assets directory.
    const auto catalogue = nlohmann::json::parse(*Engine::Resources::Load("catalogue"));
    const auto assets = Engine::Resources::AssetsDirectory();
    ASSERT_EQ(ConfigManager::GetAllSkins().size(), 9u) << "three rows of the shop";
    for (const auto& skin : ConfigManager::GetAllSkins()) {
        SCOPED_TRACE(skin->Name());
        EXPECT_NO_THROW(skin->UnlockCondition()->Evaluate(*ConfigMapping::Instance()));
        // Skin 0 is the active one after a conversion, so it must be unlocked in a fresh data
        // directory without any progress.
        if (skin->Id() == 0) {
            EXPECT_TRUE(skin->IsUnlocked());
        }
        // A skin without an ability has no operation, and the pointer is then null.
        if (skin->ActivateOperation()) {
            EXPECT_NO_THROW(skin->ActivateOperation()->Execute(*ConfigMapping::Instance()));
        }
        for (const char* format : {"Skins/Skin/skin_{0}.svg", "Skins/GiveUp/icon_aufgeben_{0}.svg", "Skins/EffectData/{0}_effect"}) {
            std::string key = format;
            // Replaces the three characters of {0}: for a skin named classic the first key becomes
            // Skins/Skin/skin_classic.svg.
            key.replace(key.find("{0}"), 3, skin->Name());
            // This has to end the test on a missing key, because looking up an absent key in a
            // const json object is undefined.
            ASSERT_TRUE(catalogue.contains(key)) << key;
            EXPECT_TRUE(std::filesystem::exists(assets / catalogue[key].get<std::string>())) << key;
        }
    }
}

// No skin ability is executed here, so the mapping shows the defaults alone: factors at 1 and
// extras at 0, which leave the game unchanged.
TEST_F(BuiltInDataTest, DefaultVariablesGiveThePlainGame) {
    ConfigManager::LoadConfigFromResources();
    ConfigManager::ConvertConfig();
    const auto& mapping = *ConfigMapping::Instance();
    EXPECT_EQ(mapping.StartNumber(), 1);
    EXPECT_EQ(mapping.DamageElementOnCollision(), 1);
    EXPECT_EQ(mapping.MinMultiplier(), 1);
    EXPECT_EQ(mapping.PowerupDurationMultiplier(), 1);
    EXPECT_FLOAT_EQ(mapping.MovementMultiplier(), 1);
    EXPECT_FLOAT_EQ(mapping.SkinScaleMultiplier(), 1);
    EXPECT_EQ(mapping.NumberOfClones(), 0);
    EXPECT_EQ(mapping.CollisionsWithGround(), 0);
    EXPECT_FALSE(mapping.AlwaysCrushThrough());
    EXPECT_EQ(mapping.LevelsFinished(), 0);
}

// The keys the scenes' translated texts name.
void CollectSceneKeys(const nlohmann::json& node, std::set<std::string>& keys) {
    // Walks objects and arrays to any depth. A TranslationText node without fields or Key makes
    // at() throw, which fails the test instead of passing over the text.
    if (node.is_object()) {
        if (node.value("type", "") == "TranslationText") keys.insert(node.at("fields").at("Key").get<std::string>());
        for (const auto& [name, child] : node.items()) CollectSceneKeys(child, keys);
    } else if (node.is_array()) {
        for (const auto& child : node) CollectSceneKeys(child, keys);
    }
}

// Game variables describe themselves by the translation of their name.
TEST_F(BuiltInDataTest, EveryLanguageHasATextForEveryKeyTheGameUses) {
    ConfigManager::LoadConfigFromResources();
    ConfigManager::ConvertConfig();
    std::set<std::string> keys;
    for (const auto& variable : Kestro::Skyrondel::Utility::ConfigInstructions::ConfigHelpers::ConfigVariableContainer::Instance())
        keys.insert(variable->Name());
    // Counted before the scene keys join the set, so this is the number of distinct variable
    // names. It has to change together with the variables sheet.
    ASSERT_EQ(keys.size(), 37u);
    for (const auto& scene : std::filesystem::directory_iterator(Engine::Resources::AssetsDirectory() / "scenes"))
        CollectSceneKeys(nlohmann::json::parse(*Engine::ReadWholeFile(scene.path())), keys);
    // A key known to come from a scene proves that the walk found texts; otherwise an empty walk
    // would go unnoticed.
    ASSERT_TRUE(keys.count("loading"));
    for (const char* popupKey : {"buy_skin", "not_enough_stars", "locked"}) keys.insert(popupKey);
    // The shop shows an ability as its variable's text with the value in place of {0}.
    std::set<std::string> abilityVariables;
    // The cast gives null both for a skin without an operation and for an operation of another
    // kind, so both are skipped.
    for (const auto& skin : ConfigManager::GetAllSkins())
        if (const auto* assignment = dynamic_cast<const Kestro::Skyrondel::Utility::ConfigInstructions::Operations::AssignOperation*>(
                skin->ActivateOperation().get()))
            abilityVariables.insert(assignment->Variable()->Name());

    const auto texts = Kestro::Modules::Translation::TranslationJson::ReadAllLanguageData(
        *Engine::Resources::Load(Kestro::Modules::Translation::TranslationModule::BuiltInResource));
    ASSERT_NE(texts.Find("en"), nullptr);
    ASSERT_GE(texts.content.size(), 2u);
    for (const auto& [language, entries] : texts.content) {
        std::map<std::string, std::string> byKey(entries.begin(), entries.end());
        for (const auto& key : keys) {
            auto found = byKey.find(key);
            EXPECT_TRUE(found != byKey.end() && !found->second.empty()) << language << ": " << key;
            // The expectation above does not stop the test, so the iterator is checked again
            // before it is used.
            if (found != byKey.end() && abilityVariables.count(key))
                EXPECT_NE(found->second.find("{0}"), std::string::npos) << language << ": " << key;
        }
    }
}

} // namespace
