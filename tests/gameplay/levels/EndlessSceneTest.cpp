// Endless mode as the game scene wires it: the HUD button, the field and the generator.
#include "../GameFlowFixture.h"

#include "engine/physics/Collider2D.h"
#include "engine/ui/Button.h"
#include "gameplay/elements/ElementContainer.h"
#include "gameplay/levels/EndlessGenerator.h"
#include "gameplay/player/Player.h"

namespace {

using namespace GameFlowTesting;
using Kestro::Skyrondel::Elements::ElementContainer;
using Kestro::Skyrondel::Elements::EndlessGenerator;
using Kestro::Skyrondel::PlayerManagement::Player;
using TestSupport::StepFrames;

// Runs on the full game scene, so the objects under test are those the scene itself created.
class EndlessSceneTest : public GameSceneFlowTest {};

TEST_F(EndlessSceneTest, TheEndlessButtonReplacesTheLevelByARowAndLeavesTheBallReadyToAim) {
    StepFrames(40); // the first level has come in
    auto* field = ElementContainer::Instance();
    ASSERT_NE(field, nullptr);
    ASSERT_NE(EndlessGenerator::Instance(), nullptr);
    // Remembers an element of the authored level, so the check below can tell a replaced field
    // from one that merely gained a row.
    const Engine::Ref<Kestro::Skyrondel::Elements::Element> authored = field->Elements().at(0);

    // Pressing the real button tests the scene's wiring as well, which a direct call to start
    // endless mode would skip.
    Engine::GameObject::Find("HudCanvas/MainMenuButtonContainer/EndlessButton")->GetComponent<Engine::Button>()->Press();
    // The row is placed a frame after the press.
    StepFrames(1);
    EXPECT_GE(field->Elements().size(), 3u);
    for (const auto& element : field->Elements()) EXPECT_NE(element, authored);
    EXPECT_TRUE(EndlessGenerator::Instance()->Enabled());
    EXPECT_TRUE(Player::CanMove());
    EXPECT_TRUE(Player::Instance()->GetComponent<Engine::Collider2D>()->Enabled());
}

} // namespace
