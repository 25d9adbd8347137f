// The factor-at-stake labels of the game-over panel and the pause dialog.
#include "config/variables/ConfigMapping.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "screens/BackToMainDialog.h"
#include "screens/DiamondMultiplier.h"
#include "screens/LostMultiplierDisplay.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Kestro::Skyrondel::UI::Diamonds::DiamondMultiplier;
using Kestro::Skyrondel::UI::Popups::BackToMainDialog;
using Kestro::Skyrondel::UI::Popups::BackToMainLostMultiplierDisplay;
using Kestro::Skyrondel::UI::Popups::LostMultiplierDisplay;
using Kestro::Skyrondel::UI::Popups::MultiplierOneResolution;

// Each test makes its own badge and compares it with the factor held by one shared streak
// component. The minimum multiplier is set to 1 before that component is created, because factor 1
// is the case the labels treat specially.
class LostMultiplierDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        Kestro::Skyrondel::Utility::ConfigInstruction::ConfigHelpers::ConfigMapping::Instance()->SetMinMultiplier(1);
        streak = Engine::GameObject::Create("Streak")->AddComponent<DiamondMultiplier>();
    }
    // A badge made inactive, its setting in place before it first wakes.
    template <class T>
    T& MakeLabel(MultiplierOneResolution resolution) {
        Engine::GameObject* badge = Engine::GameObject::Create("Lost");
        badge->SetActive(false);
        // The label child and its text must exist before the badge is activated, since activation
        // is when the display fills the label in.
        Engine::GameObject::Create("Label")->SetParent(badge, false);
        badge->GetChild(0)->AddComponent<Engine::Text>();
        T* display = badge->AddComponent<T>();
        display->multiplierOneResolution = resolution;
        return *display;
    }

    DiamondMultiplier* streak = nullptr;
};

TEST_F(LostMultiplierDisplayTest, TheGameOverLabelShowsTheFactorAndAtOneShowsTwoOrHides) {
    struct Case {
        std::int32_t factor;
        MultiplierOneResolution resolution;
        bool shown;
        const char* text;
    };
    // At factor 1 the setting decides: Show2 writes "2", while Disable hides the badge and leaves
    // its text empty. Factor 3 is shown as it is, even under Disable.
    for (const Case& c : {Case{1, MultiplierOneResolution::Show2, true, "2"}, Case{1, MultiplierOneResolution::Disable, false, ""},
                          Case{3, MultiplierOneResolution::Disable, true, "3"}}) {
        SCOPED_TRACE(c.factor);
        streak->SetFactor(c.factor);
        auto& display = MakeLabel<LostMultiplierDisplay>(c.resolution);
        // The factor has to be set before this call. The display reads it during activation and
        // may switch its own object off again before the call returns.
        display.GetGameObject()->SetActive(true);
        EXPECT_EQ(display.GetGameObject()->ActiveSelf(), c.shown);
        EXPECT_EQ(display.Label()->GetText(), c.text);
    }
}

TEST_F(LostMultiplierDisplayTest, ThePauseLabelIsRefreshedAtEveryOpeningAndAGoneOneHearsNothing) {
    auto& display = MakeLabel<BackToMainLostMultiplierDisplay>(MultiplierOneResolution::Disable);
    display.GetGameObject()->SetActive(true);
    EXPECT_FALSE(display.GetGameObject()->ActiveSelf()) << "nothing at stake at factor 1";
    streak->SetFactor(2);
    // The badge has just hidden itself, so this refresh must reach an inactive object. Listening
    // only while enabled would leave it hidden at factor 2.
    BackToMainDialog::OnAppear.Raise();
    EXPECT_TRUE(display.GetGameObject()->ActiveSelf());
    EXPECT_EQ(display.Label()->GetText(), "2");
    streak->SetFactor(4);
    display.GetGameObject()->SetActive(false); // the dialog closed
    BackToMainDialog::OnAppear.Raise();
    EXPECT_EQ(display.Label()->GetText(), "4");
    streak->SetFactor(1);
    BackToMainDialog::OnAppear.Raise();
    display.GetGameObject()->SetActive(false);
    // Switching the object on by hand does not override the rule: at factor 1 the display hides
    // itself again.
    display.GetGameObject()->SetActive(true);
    EXPECT_FALSE(display.GetGameObject()->ActiveSelf());

    Engine::Object::DestroyImmediate(display.GetGameObject());
    // Nothing is expected here beyond a normal return: the destroyed display must have taken its
    // listener back.
    BackToMainDialog::OnAppear.Raise();
}

} // namespace
