// Every level of the built-in sheet builds on the field with the game's own templates.
#include "../elements/FieldFixture.h"

#include "config/moduleManagement/ConfigManager.h"
#include "config/moduleManagement/ConfigManagerSerializer.h"
#include "modules/configModule/ConfigModule.h"
#include "modules/core/ModuleManager.h"

#include <memory>

namespace {

using namespace FieldTesting;
using Kestro::Skyrondel::ModuleManagement::ConfigManager;
using Kestro::Modules::ConfigModule::ConfigModule;

// Loads the real level data through the config code instead of hand-made records, so a broken row
// in the sheet shows up here.
class BuiltInLevelsTest : public FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        auto* module = Engine::GameObject::Create("Modules")->AddComponent<ConfigModule>();
        Kestro::Modules::Core::ModuleManager::RegisterModule<ConfigModule>(module);
        // The serializer is handed over before the load starts, and the conversion runs last
        // because it works on what the load brought in.
        module->SetSerializer(std::make_shared<Kestro::Skyrondel::ModuleManagement::ConfigManagerSerializer>());
        ConfigManager::LoadConfigFromResources();
        ConfigManager::ConvertConfig();
    }
};

TEST_F(BuiltInLevelsTest, EveryLevelBuildsOneElementPerRecord) {
    const auto& levels = ConfigManager::GetAllLevels();
    // An empty list would let the loop below pass without having checked one level.
    ASSERT_FALSE(levels.empty());
    for (const auto& level : levels) {
        EXPECT_NO_THROW(LevelGenerator::Instance()->CreateLevel(level)) << level.Name;
        // The field's list and the static element count must agree with the records, so an element
        // made outside the field is noticed too.
        EXPECT_EQ(field->Elements().size(), level.Elements.size()) << level.Name;
        EXPECT_EQ(Element::ElementCount(), static_cast<int>(level.Elements.size())) << level.Name;
        field->Clear();
        // A frame must pass after clearing, otherwise leftovers would be added to the next level's
        // count.
        TestSupport::StepFrames(1);
        EXPECT_EQ(Element::ElementCount(), 0) << level.Name;
    }
}

} // namespace
