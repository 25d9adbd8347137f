/*
 * Builds the scene parts the diamond tests share. MakeCounter, MakeFactory and MakeSubtotal each
 * create one part and keep a plain pointer to it in a member, so a test assembles just what it
 * needs. Make goes through the factory pointer and therefore needs MakeFactory first.
 */
#pragma once
// A HUD with a diamond counter (its label, glyph tracker and second child), a factory of
// plain diamonds and a win pile, on a data directory of its own.
#include "config/playerdata/User.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "platform/DataDirectory.h"
#include "screens/Diamond.h"
#include "screens/DiamondCounter.h"
#include "screens/DiamondFactory.h"
#include "screens/DiamondSubtotal.h"
#include "support/EngineFixture.h"
#include "support/TemporaryDirectory.h"
#include "support/UiBuilder.h"

#include <gtest/gtest.h>

namespace DiamondTesting {

using Kestro::Skyrondel::User;
using Kestro::Skyrondel::UI::Diamonds::Diamond;
using Kestro::Skyrondel::UI::Diamonds::DiamondCounter;
using Kestro::Skyrondel::UI::Diamonds::DiamondFactory;
using Kestro::Skyrondel::UI::Diamonds::DiamondSubtotal;
using TestSupport::StepFrames;

class DiamondTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The redirect comes before User is touched, so data it reads or writes from here on
        // belongs to this test's directory.
        Platform::DataDirectory::SetCommandLineOption(temporary.Path().string());
        User::Current().SetDiamondCount(7);
    }
    // Runs while the temporary member still exists, so the redirect ends before the directory
    // object is destroyed.
    void TearDown() override { Platform::DataDirectory::Reset(); }

    DiamondCounter& MakeCounter(const std::string& textTemplate = "{0}<sprite=0>") {
        Engine::GameObject* hud = TestSupport::CanvasRoot("Hud");
        Engine::GameObject* label = TestSupport::UiObject(hud, "Counter", {1, 1}, {1, 1}, {-100, -30}, {200, 48});
        // Child order counts: the tracker is child 0, which is assigned to starTracker below, and
        // Center is child 1, which the counter test expects as its centre.
        TestSupport::UiObject(label, "StarTracker", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        TestSupport::UiObject(label, "Center", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        auto* text = label->AddComponent<Engine::Text>();
        text->SetFontSize(30);
        text->SetWrap(false);
        text->SetSpriteSheetPath("Sprites/diamond");
        label->SetActive(false); // the template is a scene setting: set before creation
        counter = label->AddComponent<DiamondCounter>();
        counter->textTemplate = textTemplate;
        counter->starTracker = &label->GetTransform().GetChild(0)->GetTransform();
        label->SetActive(true);
        return *counter;
    }
    DiamondFactory& MakeFactory() {
        factory = Engine::GameObject::Create("Diamonds")->AddComponent<DiamondFactory>();
        return *factory;
    }
    DiamondSubtotal& MakeSubtotal(Engine::Vector3 position) {
        auto* pile = Engine::GameObject::Create("Subtotal");
        pile->GetTransform().SetPosition(position);
        subtotal = pile->AddComponent<DiamondSubtotal>();
        return *subtotal;
    }
    Diamond& Make(Engine::Vector3 position) { return *factory->GenerateDiamond(position); }

    TestSupport::TemporaryDirectory temporary;
    // Null until the matching Make method has run; a second call makes the member point at the
    // newer component.
    DiamondCounter* counter = nullptr;
    DiamondFactory* factory = nullptr;
    DiamondSubtotal* subtotal = nullptr;
};

} // namespace DiamondTesting
