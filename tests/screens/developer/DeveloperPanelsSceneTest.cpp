// The developer panels are part of the game scene in development builds only.
#include "gameplay/GameFlowFixture.h"

#include "engine/scene/GameObject.h"
#include "screens/developer/ColorPalletEditor.h"

namespace {

using GameFlowTesting::GameSceneFlowTest;

TEST_F(GameSceneFlowTest, TheDeveloperPanelsComeOnlyWithADevelopmentBuild) {
    TestSupport::StepFrames(2);
    Engine::GameObject* panels = Engine::GameObject::Find("DeveloperPanels");
#ifdef DEBUG_BUILD
    ASSERT_NE(panels, nullptr);
    for (const char* panel : {"ColorPalletEditor", "ConfigEditor", "PrefEditor", "Menu"})
        EXPECT_FALSE(panels->FindChild(panel)->ActiveSelf()) << panel;
    EXPECT_TRUE(panels->FindChild("DevButton")->ActiveSelf());
#else
    EXPECT_EQ(panels, nullptr);
    EXPECT_EQ(Engine::FindObjectOfType<Kestro::Skyrondel::UI::ColorPallets::ColorPalletEditor>(), nullptr);
#endif
}

} // namespace
