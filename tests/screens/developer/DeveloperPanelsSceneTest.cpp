// The developer panels are part of the game scene in development builds only.
#include "gameplay/GameFlowFixture.h"

#include "engine/scene/GameObject.h"
#include "screens/developer/ColorPalletEditor.h"
#include "screens/developer/DeveloperMenu.h"
#include "screens/developer/NotificationEditor.h"

namespace {

using Engine::GameObject;
using GameFlowTesting::GameSceneFlowTest;
using Kestro::Skyrondel::UI::ColorPallets::DeveloperMenu;
using Kestro::Skyrondel::UI::ColorPallets::NotificationEditor;

// The scene is the same in both kinds of build, so the test has two halves and each build runs
// only its own: the panels are there but hidden, or they are not there at all.
TEST_F(GameSceneFlowTest, TheDeveloperPanelsComeOnlyWithADevelopmentBuild) {
    TestSupport::StepFrames(2);
    GameObject* panels = Engine::GameObject::Find("DeveloperPanels");
#ifdef DEBUG_BUILD
    // Asserted, since everything below reads through this pointer.
    ASSERT_NE(panels, nullptr);
    for (const char* panel : {"ColorPalletEditor", "ConfigEditor", "PrefEditor", "NotificationEditor", "Menu"})
        EXPECT_FALSE(panels->FindChild(panel)->ActiveSelf()) << panel;
    EXPECT_TRUE(panels->FindChild("DevButton")->ActiveSelf());
    // The menu's close hides the notification panel as it does the others.
    GameObject* notifications = panels->FindChild("NotificationEditor");
    // Opened first, so that the check after CloseAll sees a real change and not a panel that was
    // hidden anyway.
    notifications->GetComponent<NotificationEditor>()->Open();
    EXPECT_EQ(notifications->GetComponent<NotificationEditor>()->Inputs().size(), 5u);
    panels->FindChild("Menu")->GetComponent<DeveloperMenu>()->CloseAll();
    EXPECT_FALSE(notifications->ActiveSelf());
#else
    EXPECT_EQ(panels, nullptr);
    // Searching by type as well finds an editor that sits in the scene under some other parent or
    // name.
    EXPECT_EQ(Engine::FindObjectOfType<Kestro::Skyrondel::UI::ColorPallets::ColorPalletEditor>(), nullptr);
#endif
}

} // namespace
