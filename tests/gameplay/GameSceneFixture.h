#pragma once
// The game scene loaded over levels made in the test, with a current palette as the
// start-up leaves one (elements copy their colours from it).
#include "GameFlowFixture.h"

#include "engine/assets/Resources.h"
#include "engine/scene/SceneManager.h"
#include "gameplay/palettes/ColorGroup.h"

#include <memory>
#include <vector>

namespace GameFlowTesting {

class GameSceneFixture : public GameFlowTest {
protected:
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

// The built-in game scene over one level of every difficulty, past its first frame.
class GameSceneFlowTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        LoadGameScene({Level(1, 0, 100)});
    }
};

} // namespace GameFlowTesting
