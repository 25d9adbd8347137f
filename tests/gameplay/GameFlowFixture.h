#pragma once
// A game manager and a difficulty manager on one object, over levels made in the test, with
// a fresh data directory for the wallet they touch.
#include "config/moduleManagement/ConfigManager.h"
#include "config/sheets/LevelDataTemplate.h"
#include "engine/assets/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/GameObject.h"
#include "gameplay/DifficultyManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/palettes/ColorGroup.h"
#include "engine/ui/Button.h"
#include "platform/DataDirectory.h"
#include "screens/WinScreen.h"
#include "support/EngineFixture.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

namespace GameFlowTesting {

using Kestro::Skyrondel::DifficultyManager;
using Kestro::Skyrondel::GameManager;
using Kestro::Skyrondel::ModuleManagement::ConfigManager;
using LevelRow = std::shared_ptr<Kestro::Skyrondel::Config::LevelDataTemplate>;
using ElementData = Kestro::SkyRondelEditor::Serialization::ElementData;

inline ElementData ElementAt(float x, float y, float scaleY = 1, std::int32_t number = 1) {
    ElementData element;
    element.SetLocalPos({x, y});
    element.Scale = {1, scaleY};
    element.TrueNumber = number;
    return element;
}

// A level of the given range whose elements stand at the given heights.
inline LevelRow Level(std::int32_t id, std::int32_t start, std::int32_t end, std::initializer_list<float> heights = {100},
                      std::int32_t minMoves = 5) {
    auto row = std::make_shared<Kestro::Skyrondel::Config::LevelDataTemplate>();
    row->SetId(id);
    row->SetName("Level " + std::to_string(id));
    row->MinDifficulty = start;
    row->MaxDifficulty = end;
    row->MinMoves = minMoves;
    for (float y : heights) row->Elements.push_back(ElementAt(0, y));
    return row;
}

inline void UseLevels(std::initializer_list<LevelRow> rows) {
    Kestro::Modules::ConfigModule::ConfigSheet<Kestro::Skyrondel::Config::LevelDataTemplate> sheet;
    sheet.ConfigItems.assign(rows.begin(), rows.end());
    ConfigManager::ConvertLevels(sheet);
}

class GameFlowTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::DataDirectory::SetCommandLineOption(temporary.Path().string()); }
    void TearDown() override { Platform::DataDirectory::Reset(); }

    // The first level change starts on the first frame.
    GameManager& MakeManagers() {
        auto* object = Engine::GameObject::Create("GameManager");
        manager = object->AddComponent<GameManager>();
        object->AddComponent<DifficultyManager>();
        return *manager;
    }
    int Printed(const std::string& line) const {
        int count = 0;
        for (const auto& logged : log.Lines()) count += logged.message == line;
        return count;
    }

    // Waits (at most 400 frames) until the win screen's close button is awake and its wait
    // has begun, then taps it; false when it never woke.
    static bool TapWinScreenClose() {
        auto* screen = Kestro::Skyrondel::UI::Popups::WinScreen::Instance();
        Engine::Button* close = screen ? screen->CloseButton() : nullptr;
        if (!close) return false;
        for (int frame = 0; frame < 400 && !close->IsInteractable(); ++frame) TestSupport::StepFrames(1);
        TestSupport::StepFrames(1);
        return close->Press();
    }

    TestSupport::TemporaryDirectory temporary;
    TestSupport::LogCapture log;
    GameManager* manager = nullptr;
};

// The built-in game scene over one level of every difficulty, past its first frame.
class GameSceneFlowTest : public GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        LoadGameScene({Level(1, 0, 100)});
    }
    // With a current palette, as the start-up leaves one: elements copy their colours from it.
    void LoadGameScene(std::initializer_list<LevelRow> levels) {
        palette = std::make_shared<Kestro::Skyrondel::ColorGroup>(
            0, Engine::Color::White(), Engine::Color::Black(), std::vector<Engine::Color>(7, Engine::Color::White()));
        palette->BecomeActive();
        Engine::SceneManager::SetScenesDirectory(Engine::Resources::AssetsDirectory() / "scenes");
        UseLevels(levels);
        Engine::SceneManager::LoadScene("Game");
        TestSupport::StepFrames(1);
    }

    std::shared_ptr<Kestro::Skyrondel::ColorGroup> palette;
};

} // namespace GameFlowTesting
