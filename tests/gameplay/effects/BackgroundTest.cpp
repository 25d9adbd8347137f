/*
 * Checks the two things that drive the background picture: the current palette, whose index is
 * written to the image's material, and the game-over events, which fade the image's colour. The
 * tests raise the events themselves, step frames and read the results from the image, not from the
 * component.
 */
#include "gameplay/effects/Background.h"

#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "gameplay/GameManager.h"
#include "gameplay/palettes/ColorGroup.h"
#include "screens/GameOverScreen.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Kestro::Skyrondel::Background;
using Kestro::Skyrondel::ColorGroup;
using Kestro::Skyrondel::GameManager;
using Kestro::Skyrondel::UI::Popups::GameOverScreen;

std::shared_ptr<ColorGroup> Palette(int id) {
    return std::make_shared<ColorGroup>(id, Engine::Color::White(), Engine::Color::Black(), std::vector<Engine::Color>(7));
}

class BackgroundTest : public ::testing::Test {
protected:
    // A palette is current before the component wakes, so there is an index to read at once. The
    // object stays inactive until the image and its material are in place.
    void SetUp() override {
        Palette(2)->BecomeActive();
        auto* object = Engine::GameObject::Create("Background", Engine::GameObject::TransformKind::Rect);
        object->SetActive(false);
        image = object->AddComponent<Engine::Image>();
        image->SetMaterial(std::make_shared<Engine::Material>("Background", Engine::MaterialKind::PaletteBackground));
        background = object->AddComponent<Background>();
        object->SetActive(true);
    }
    float Index() const { return image->GetMaterial()->GetFloat(Background::INDEX()); }

    Engine::Image* image = nullptr;
    Background* background = nullptr;
};

TEST_F(BackgroundTest, ThePaletteIndexFollowsTheCurrentPaletteFromTheStartAndThroughAFade) {
    EXPECT_EQ(Index(), 2) << "set at subscription";
    auto working = Palette(-1);
    // The id is -1 but the float id is 1.25, so the check shows that the fractional value reaches
    // the material.
    working->SetFloatId(1.25f);
    working->BecomeActive();
    EXPECT_EQ(Index(), 1.25f);
}

TEST_F(BackgroundTest, ALostLevelDimsThePictureAndGoingOnBringsItBackOnRealTime) {
    Engine::Time::SetTimeScale(0); // the game-over screen may freeze the game
    GameManager::OnGameOver.Raise();
    TestSupport::StepFrames(4);
    EXPECT_NEAR(image->Color().r, 0.65f, 1e-4f) << "half way";
    TestSupport::StepFrames(4);
    EXPECT_EQ(image->Color(), Background::DimmedColor);

    for (auto* event : {&GameOverScreen::OnSecondChance, &GameOverScreen::OnGiveUp}) {
        event->Raise();
        TestSupport::StepFrames(8);
        EXPECT_EQ(image->Color(), Engine::Color::White());
        // Dims the picture again, so the second event also starts from a dark one.
        GameManager::OnGameOver.Raise();
        TestSupport::StepFrames(8);
    }
    Engine::Time::SetTimeScale(1);
}

} // namespace
