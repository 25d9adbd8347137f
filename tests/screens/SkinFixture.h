#pragma once
// A fresh data directory, the game's 37 variables mapped onto ConfigMapping, and skins made
// from records; their text placeholders are taken back after each test, since the
// placeholder registry lives for the whole process.
#include "config/variables/ConfigMapper.h"
#include "config/variables/ConfigMapping.h"
#include "config/variables/ConfigVariable.h"
#include "config/variables/VariableFixtures.h"
#include "core/templating/TemplateVars.h"
#include "engine/base/StaticReset.h"
#include "platform/DataDirectory.h"
#include "screens/Skin.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace SkinTesting {

// The game's variables, made and mapped onto ConfigMapping as the configuration does.
inline void CreateVariables() {
    namespace Helpers = Kestro::Skyrondel::Utility::ConfigInstructions::ConfigHelpers;
    for (const auto& row : VariableFixtures::SheetRows()) Helpers::ConfigVariable::Create(row.name, "", row.standard);
    const Helpers::ConfigMapper::MapTarget targets[] = {
        Engine::Box::FromShared(Kestro::Skyrondel::Utility::ConfigInstruction::ConfigHelpers::ConfigMapping::Instance())};
    Helpers::ConfigMapper::MapTo(targets);
}

// Takes back the text placeholders of the skins of those names.
inline void ForgetPlaceholders(std::vector<std::string>& names) {
    auto& placeholders = Kestro::Skyrondel::Utility::Templating::TemplateVars::permanentPlaceholders();
    for (const auto& name : names) {
        placeholders.erase(name + "_cost");
        placeholders.erase(name + "_missing");
    }
    names.clear();
}

} // namespace SkinTesting

class SkinTest : public ::testing::Test {
protected:
    using Skin = Kestro::Skyrondel::UI::Skins::Skin;
    using ConfigMapping = Kestro::Skyrondel::Utility::ConfigInstruction::ConfigHelpers::ConfigMapping;

    void SetUp() override {
        Platform::DataDirectory::SetCommandLineOption((temporary.Path() / "data").string());
        CreateVariables();
    }
    void TearDown() override {
        ForgetPlaceholders();
        Platform::DataDirectory::Reset();
    }

    std::shared_ptr<Skin> Make(std::int32_t id, std::int32_t cost, const std::string& name, const std::string& condition = "",
                               const std::string& ability = "") {
        names.push_back(name);
        return Skin::Create(Skin::SkinData{id, cost, name, condition, ability});
    }

    // Drops every process-wide object, keeping the files, as a new start of the game would.
    void Restart() {
        ForgetPlaceholders();
        Engine::StaticReset::ResetAll();
        CreateVariables();
    }

    static ConfigMapping& Variables() { return *ConfigMapping::Instance(); }

    std::vector<std::string> names;

private:
    static void CreateVariables() { SkinTesting::CreateVariables(); }
    void ForgetPlaceholders() { SkinTesting::ForgetPlaceholders(names); }

    TestSupport::TemporaryDirectory temporary;
};
