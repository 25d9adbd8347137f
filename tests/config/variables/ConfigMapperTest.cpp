/*
 * Checks how ConfigMapper ties reflected members to configuration variables, from binding and
 * loading through to saving. The usual path installs an in-memory store, creates the sheet's
 * variables and then maps ConfigMapping's shared instance, which puts a default or a saved value
 * into its properties. That order matters, because mapping looks the variables up and reads the
 * store while it binds. The container, the mapping instance and the mapper are reached through
 * static calls, so the tests count on starting with nothing mapped. Win, game-over and quit then
 * drive the saves that the store counts.
 */
#include "config/variables/ConfigMapper.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "VariableFixtures.h"
#include "config/variables/ConfigMapping.h"
#include "config/variables/ConfigVariableAttribute.h"
#include "config/variables/ConfigVariableContainer.h"
#include "config/variables/MissingVariableException.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/runtime/Runtime.h"
#include "gameplay/GameManager.h"

namespace MapperFixtures {
// Static members bound by type.
struct StaticTunables {
    static std::int32_t speed;
};
std::int32_t StaticTunables::speed = 0;
// Two members claiming one variable.
struct TwiceClaimed {
    static std::int32_t first;
    static std::int32_t second;
};
std::int32_t TwiceClaimed::first = 0;
std::int32_t TwiceClaimed::second = 0;
} // namespace MapperFixtures

using Kestro::Skyrondel::Utility::ConfigInstructions::ConfigHelpers::ConfigVariableAttribute;

// The attribute's argument, not the field's name, picks the variable; here the two happen to be
// equal.
ENGINE_REFLECT(MapperFixtures::StaticTunables, "Fixtures.StaticTunables", "Fixtures.Module") {
    type.Static().StaticField("speed", &MapperFixtures::StaticTunables::speed).With<ConfigVariableAttribute>("speed");
}
// The field names differ and only the attribute text repeats, so a clash can come only from using
// the variable name as the key.
ENGINE_REFLECT(MapperFixtures::TwiceClaimed, "Fixtures.TwiceClaimed", "Fixtures.Module") {
    type.Static()
        .StaticField("first", &MapperFixtures::TwiceClaimed::first).With<ConfigVariableAttribute>("speed")
        .StaticField("second", &MapperFixtures::TwiceClaimed::second).With<ConfigVariableAttribute>("speed");
}

namespace {

using namespace Kestro::Skyrondel::Utility::ConfigInstructions::ConfigHelpers;
using namespace VariableFixtures;
using Kestro::Skyrondel::GameManager;
using Kestro::Skyrondel::Utility::ConfigInstruction::ConfigHelpers::ConfigMapping;
using Kestro::Skyrondel::Utility::ConfigInstructions::Exceptions::MissingVariableException;
using Engine::Box;

// Takes a plain function pointer, so lambdas passed in must not capture. The fallback text turns a
// missing throw into a readable mismatch, while exceptions outside Engine::Exception pass through
// and fail the test.
std::string MessageOf(void (*action)()) {
    try {
        action();
    } catch (const Engine::Exception& error) {
        return error.Message();
    }
    return "(no error)";
}

// The box shares the singleton rather than holding a copy, so a property read through it sees what
// the mapping wrote.
const Box MappingBox() {
    return Box::FromShared(ConfigMapping::Instance());
}

TEST(ConfigMapperTest, EachPropertyReceivesItsSheetDefaultAndTheFirst17AreSaved) {
    InstallStore();
    CreateSheetVariables();
    MapInstance();

    // Properties are compared with the sheet by position, so ConfigMapping's registration order
    // must match SheetRows(). Reordering or adding on one side only breaks this test.
    const auto properties = Engine::TypeOf<ConfigMapping>()->GetProperties(Engine::BindingFlags::Instance |
                                                                           Engine::BindingFlags::Public);
    ASSERT_EQ(properties.size(), SheetRows().size());
    auto& container = ConfigVariableContainer::Instance();
    for (std::size_t i = 0; i < properties.size(); ++i) {
        const auto attribute = properties[i]->GetAttribute<ConfigVariableAttribute>();
        ASSERT_NE(attribute, nullptr) << properties[i]->Name();
        EXPECT_EQ(attribute->Name, SheetRows()[i].name) << "binding order at " << i;
        const auto& variable = container.GetVariable(attribute->Name);
        EXPECT_EQ(properties[i]->GetValue(MappingBox()), variable->DefaultValue()) << attribute->Name;
        EXPECT_TRUE(variable->IsMapped());
        // The saved counters are the rows at index 0 to 16, ending with skins_unlocked. The row at
        // index 17, bonus_stars_possible, is the first that is mapped but not saved.
        EXPECT_EQ(variable->IsSerialized(), i < 17) << attribute->Name;
        // Reverse lookup: the member leads back to the very same variable object, not to an equal
        // one.
        EXPECT_EQ(ConfigMapper::GetMemberVariable(properties[i]), variable);
    }
    const auto& mapping = *ConfigMapping::Instance();
    EXPECT_EQ(mapping.LevelsFinished(), 4);
    EXPECT_EQ(mapping.AdditionalTurns(), -20);
    // The sheet writes this default as "0,75", so the check also covers the decimal comma.
    EXPECT_FLOAT_EQ(mapping.SkinScaleMultiplier(), 0.75f);
    EXPECT_TRUE(mapping.RespawnPowerups());
    EXPECT_EQ(ConfigMapper::GetBinding("levels_finished").Name(), "LevelsFinished");
}

TEST(ConfigMapperTest, SavedCountersReplaceTheDefaultsAndModifiersKeepThem) {
    auto store = InstallStore();
    store->values["levels_finished"] = Box(std::int32_t(12));
    store->values["movement_multiplier"] = Box(9.5f); // a modifier is never read back
    CreateSheetVariables();
    std::vector<Box> loaded;
    // Subscribed after creation but before mapping, so the single recorded change shows that
    // loading the saved 12 happens during MapTo and raises the event.
    ConfigVariableContainer::Instance().GetVariable("levels_finished")->OnValueChanged.Add(
        [&](const Box&, const Box& newValue) { loaded.push_back(newValue); });
    MapInstance();

    const auto& mapping = *ConfigMapping::Instance();
    EXPECT_EQ(mapping.LevelsFinished(), 12);
    EXPECT_EQ(mapping.PlayerCrushed(), 12); // nothing saved: the sheet default
    EXPECT_FLOAT_EQ(mapping.MovementMultiplier(), 1.25f);
    EXPECT_EQ(loaded, (std::vector<Box>{Box(std::int32_t(12))}));
}

// Binding runs in sheet order and does not roll back. With the fourth row left out, the third
// property already holds its 3, while the fifth never gets its 5 and stays at 0.
TEST(ConfigMapperTest, AMissingRowStopsTheBindingThere) {
    InstallStore();
    CreateSheetVariables("levels_finished");
    EXPECT_EQ(MessageOf(&MapInstance), "Variable 'levels_finished' wasn't found in provider "
                                       "Kestro.Skyrondel.Utility.ConfigInstructions.ConfigHelpers.ConfigVariableContainer");
    // The mapper counts as active even though MapTo threw, so IsActive() does not prove that the
    // binding was completed.
    EXPECT_TRUE(ConfigMapper::IsActive());
    const auto& mapping = *ConfigMapping::Instance();
    EXPECT_EQ(mapping.CollectedPowerups(), 3); // bound before the missing one
    EXPECT_EQ(mapping.AdsWatched(), 0);        // after it: the type's default
}

TEST(ConfigMapperTest, MappingIsMadeOnce) {
    EXPECT_EQ(MessageOf([] { ConfigMapper::GetBinding("levels_finished"); }), "Mapping was never initialized");
    InstallStore();
    CreateSheetVariables();
    MapInstance();
    EXPECT_EQ(MessageOf(&MapInstance), "Mapping already initialized");
    // The refusal covers the typed overload too: an instance mapping blocks a later mapping by
    // type.
    EXPECT_EQ(MessageOf([] { ConfigMapper::MapTo<MapperFixtures::StaticTunables>(); }), "Mapping already initialized");
    // MessageOf drops the exception's type, so type and text are checked in separate calls. This
    // text names no provider, unlike the one from the container's own lookup.
    EXPECT_THROW(ConfigMapper::GetBinding("no_such_variable"), MissingVariableException);
    EXPECT_EQ(MessageOf([] { ConfigMapper::GetBinding("no_such_variable"); }), "Variable 'no_such_variable' wasn't found");
}

TEST(ConfigMapperTest, StaticMembersBindByType) {
    // One variable is enough here, because mapping by type visits only the members of
    // StaticTunables and needs no object to bind to.
    ConfigVariable::Create("speed", "", "7");
    ConfigMapper::MapTo<MapperFixtures::StaticTunables>();
    EXPECT_EQ(MapperFixtures::StaticTunables::speed, 7);

    // Every registered type, without the once-only test: two members claim "speed".
    EXPECT_EQ(MessageOf([] { ConfigMapper::MapTo(); }), "An item with the same key has already been added. Key: speed");
}

// The mapped member is the variable's storage. A direct write through the setter shows up in
// Value() without an event, so listeners hear only of changes made with SetValue.
TEST(ConfigMapperTest, OnlyVariableWritesRaiseTheChangeEvent) {
    InstallStore();
    CreateSheetVariables();
    MapInstance();
    const auto& variable = ConfigVariableContainer::Instance().GetVariable("skin_scale_multiplier");
    std::vector<std::pair<Box, Box>> changes;
    variable->OnValueChanged.Add([&](const Box& oldValue, const Box& newValue) { changes.emplace_back(oldValue, newValue); });

    ConfigMapping::Instance()->SetSkinScaleMultiplier(3.5f);
    EXPECT_EQ(variable->Value(), Box(3.5f));
    EXPECT_TRUE(changes.empty());

    variable->SetValue(Box(1.25f));
    EXPECT_FLOAT_EQ(ConfigMapping::Instance()->SkinScaleMultiplier(), 1.25f);
    ASSERT_EQ(changes.size(), 1u);
    // The old value is 3.5, not the sheet's 0.75: it is read from the member at the time of the
    // write, so the silent change before it is included.
    EXPECT_EQ(changes[0].first, Box(3.5f));
    EXPECT_EQ(changes[0].second, Box(1.25f));
}

TEST(ConfigMapperTest, WinGameOverAndQuitWriteTheSavedCountersOnly) {
    auto store = InstallStore();
    CreateSheetVariables();
    MapInstance();
    ConfigMapping::Instance()->SetLevelsFinished(30);
    // Changed on purpose although it is a modifier: the key comparison below would fail if this
    // value reached the store.
    ConfigMapping::Instance()->SetSkinScaleMultiplier(2.0f);

    GameManager::OnWin->InstantInvoke();
    // The store counts both Save() and Set() with executeSave, so 1 means that 17 values went out
    // with a single file write.
    EXPECT_EQ(store->saves, 1);
    std::set<std::string> saved;
    for (const auto& [key, value] : store->values) saved.insert(key);
    std::set<std::string> counters;
    for (std::size_t i = 0; i < 17; ++i) counters.insert(SheetRows()[i].name);
    // Equality works in both directions: no modifier is stored, and counters still at their
    // defaults are written as well.
    EXPECT_EQ(saved, counters);
    EXPECT_EQ(store->values["levels_finished"], Box(std::int32_t(30)));

    GameManager::OnGameOver.Raise();
    EXPECT_EQ(store->saves, 2);
    Engine::Runtime::ApplicationQuit();
    EXPECT_EQ(store->saves, 3);
}

TEST(ConfigMapperTest, SavingWithNothingSavedStillWritesTheFileOnce) {
    auto store = InstallStore();
    ConfigVariable::Create("levels_finished", "", "4"); // never mapped, so not saved
    // No MapInstance() comes before this, so the save on game over must work without a mapping.
    GameManager::OnGameOver.Raise();
    EXPECT_TRUE(store->values.empty());
    EXPECT_EQ(store->saves, 1);
}

} // namespace
