// The small controls of the HUD and the screens: the stored switch, the level label, the
// fade overlay, the shop and sound buttons and the click blocker's button listeners.
#include "config/levels/LevelData.h"
#include "config/playerdata/SecurePrefs.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/GameManager.h"
#include "platform/DataDirectory.h"
#include "screens/SkinShop.h"
#include "screens/WinSequence.h"
#include "screens/ui/Clickblocker.h"
#include "screens/ui/LevelNameDisplay.h"
#include "screens/ui/LevelTransition.h"
#include "screens/ui/NoisyButton.h"
#include "screens/ui/SkinShopButton.h"
#include "screens/ui/ToggleButton.h"
#include "services/audio/SfxManager.h"
#include "support/EngineFixture.h"
#include "support/TemporaryDirectory.h"
#include "support/UiBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace {
using Engine::GameObject;
using Kestro::Skyrondel::GameManager;
using Kestro::Skyrondel::Serialization::SecurePrefs;
using Kestro::Skyrondel::UI::ToggleButton;
using TestSupport::StepFrames;

// Drives small UI components by hand: a test builds bare scene objects, adds the component, then
// raises an event, calls a pointer handler or steps frames, and reads back pictures, texts and
// listener counts. Stored values live under a temporary data directory that is set before the test
// body and reset after it. No real input is awaited, so the order of calls in a test body is the
// order the component sees.
class HudComponentsTest : public ::testing::Test {
protected:
    // Runs before a test touches SecurePrefs, so switch_key starts out unset and a value stored by
    // one test does not reach the next.
    void SetUp() override { Platform::DataDirectory::SetCommandLineOption(temporary.Path().string()); }
    void TearDown() override { Platform::DataDirectory::Reset(); }

    TestSupport::TemporaryDirectory temporary;
};

struct Switch {
    ToggleButton* toggle;
    GameObject* on;
    GameObject* off;
    std::vector<bool> heard;
};

// A toggle on "switch_key" with an on and an off picture, woken once its fields are set.
std::unique_ptr<Switch> NewSwitch() {
    // Made on the heap because the listener below keeps the address of heard: returning the
    // unique_ptr moves the pointer and not the Switch, so that address stays good while the caller
    // holds the result.
    auto made = std::make_unique<Switch>();
    GameObject* object = TestSupport::UiBox(nullptr, "Switch", {0, 0}, {50, 50});
    // Added to an active object, the component would wake with no key and no pictures.
    object->SetActive(false);
    made->on = TestSupport::UiBox(object, "On", {0, 0}, {40, 40});
    made->off = TestSupport::UiBox(object, "Off", {0, 0}, {40, 40});
    made->toggle = object->AddComponent<ToggleButton>();
    made->toggle->prefsKey = "switch_key";
    made->toggle->onObject = made->on;
    made->toggle->offObject = made->off;
    // Listens before the object wakes, so a notification sent while waking would land in heard
    // too.
    made->toggle->OnToggle().Add([heard = &made->heard](bool on) { heard->push_back(on); });
    object->SetActive(true);
    return made;
}

Engine::UiEventData ReleaseOver(GameObject* over, bool dragging = false) {
    Engine::UiEventData data;
    data.pointerEnter = over;
    data.dragging = dragging;
    return data;
}

TEST_F(HudComponentsTest, ASwitchStartsAsStoredAndOnWhenNothingIs) {
    // The empty case has to run first: the later passes store switch_key, and nothing in the loop
    // removes it again.
    for (std::optional<bool> stored : {std::optional<bool>{}, std::optional<bool>{true}, std::optional<bool>{false}}) {
        if (stored) SecurePrefs::Set("switch_key", Engine::Box(*stored), true);
        const bool expected = stored.value_or(true);
        auto made = NewSwitch();
        EXPECT_EQ(made->toggle->isOn, expected);
        EXPECT_EQ(made->on->ActiveSelf(), expected);
        EXPECT_EQ(made->off->ActiveSelf(), !expected);
    }
}

TEST_F(HudComponentsTest, OnlyAReleaseOnTheSwitchFlipsIt) {
    auto made = NewSwitch();
    GameObject* elsewhere = GameObject::Create("Elsewhere");

    // Three releases that must change nothing: over another object, over no object, and over the
    // switch's own picture but at the end of a drag.
    for (Engine::UiEventData data : {ReleaseOver(elsewhere), ReleaseOver(nullptr), ReleaseOver(made->on, true)})
        made->toggle->OnPointerUp(data);
    EXPECT_TRUE(made->heard.empty()) << "away from it, or a drag";

    // The on picture is a child of the switch, so a release over a child counts as one on the
    // switch.
    Engine::UiEventData onPicture = ReleaseOver(made->on);
    made->toggle->OnPointerUp(onPicture);
    EXPECT_EQ(made->heard, std::vector<bool>{false});
    EXPECT_FALSE(made->on->ActiveSelf());
    EXPECT_TRUE(made->off->ActiveSelf());
    // switch_key was not stored in this test, so Get falls back to the default true although the
    // switch now stands at off. A button that stored its own state would give false here.
    EXPECT_TRUE(SecurePrefs::Get("switch_key", true)) << "the switch's keeper stores it, not the button";

    made->toggle->SetInteractable(false);
    made->toggle->OnPointerUp(onPicture);
    EXPECT_EQ(made->heard, std::vector<bool>{false}) << "not while it cannot be used";
}

TEST_F(HudComponentsTest, TheLevelLabelCountsDecidedLevelsInTwoDigits) {
    GameObject* object = GameObject::Create("LevelName", GameObject::TransformKind::Rect);
    auto* text = object->AddComponent<Engine::Text>();
    object->AddComponent<LevelNameDisplay>();
    // The label is not told a number: it shows how many decisions it has heard, so the seventh
    // raise gives "Level 07" and the twelfth "Level 12".
    for (int level = 1; level <= 12; ++level) {
        GameManager::OnLevelDecided.Raise({});
        if (level == 7) {
            EXPECT_EQ(text->GetText(), "Level 07");
        }
    }
    EXPECT_EQ(text->GetText(), "Level 12");

    // OnLevelDecided is shared and outlives the label, so the label has to take its listener off
    // when destroyed; otherwise the next raise would call into freed memory.
    GameObject::DestroyImmediate(object);
    GameManager::OnLevelDecided.Raise({}); // reaches nothing
}

TEST_F(HudComponentsTest, TheOverlayFadesInForAQuarterAndOutForTheRestThenHides) {
    GameObject* object = TestSupport::CanvasRoot("Transition");
    object->SetActive(false);
    auto* image = object->AddComponent<Engine::Image>();
    auto* transition = object->AddComponent<Kestro::Skyrondel::UI::LevelTransition>();
    object->SetActive(true);
    // Waking hides the overlay again, and Instance still has to find it while it is inactive.
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_EQ(Kestro::Skyrondel::UI::LevelTransition::Instance(), transition);

    // Two seconds split into 0.5 s in and 1.5 s out. At 1/16 s a frame that is 8 frames up and 24
    // down, so alpha is 0.5 after 4, 1 after 8 and 0.5 again after 8 + 12 = 20.
    transition->Fade(2);
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_FLOAT_EQ(image->Color().a, 0);
    StepFrames(4);
    EXPECT_FLOAT_EQ(image->Color().a, 0.5f);
    StepFrames(4);
    EXPECT_FLOAT_EQ(image->Color().a, 1);
    StepFrames(12);
    EXPECT_FLOAT_EQ(image->Color().a, 0.5f);
    // One frame more than the 12 that are left, so the fade is past its end and has switched the
    // object off.
    StepFrames(13);
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_FLOAT_EQ(image->Color().a, 0);
}

TEST_F(HudComponentsTest, TheShopButtonOpensTheShopWithoutMakingAWinSequence) {
    GameObject* shopObject = GameObject::Create("Shop");
    shopObject->AddComponent<Kestro::Skyrondel::UI::Skins::SkinShop>();
    // Hidden after the component is added, so the button has to find a shop whose object is
    // inactive.
    shopObject->SetActive(false);
    auto* button = GameObject::Create("ShopButton")->AddComponent<Kestro::Skyrondel::UI::SkinShopButton>();

    Engine::UiEventData click;
    button->OnPointerClick(click);
    EXPECT_TRUE(shopObject->ActiveSelf());
    EXPECT_FALSE(Kestro::Skyrondel::WinSequence::Exists());
}

TEST_F(HudComponentsTest, ASoundButtonPlaysItsClipAsASoundEffect) {
    auto* sfx = GameObject::Create("Sfx")->AddComponent<Kestro::Skyrondel::SfxManager>();
    // The button gets a plain pointer, so this shared_ptr has to stay alive until the sources have
    // been checked.
    auto clip = std::make_shared<Engine::AudioClip>("click", nullptr);
    auto* button = GameObject::Create("Button")->AddComponent<NoisyButton>();
    button->clip = clip.get();

    Engine::UiEventData click;
    button->OnPointerClick(click);
    const auto& sources = sfx->Elements();
    // Which source takes the clip is left to SfxManager, so one match among its elements is
    // enough.
    EXPECT_TRUE(std::any_of(sources.begin(), sources.end(), [&](const auto& source) { return source->Clip() == clip.get(); }));
}

TEST_F(HudComponentsTest, EveryButtonUnderTheCanvasBlocksOnceHoweverOftenTheListenersAreMade) {
    GameObject* canvas = TestSupport::CanvasRoot();
    auto* shown = TestSupport::UiBox(canvas, "Shown", {0, 0}, {10, 10})->AddComponent<Engine::Button>();
    GameObject* hiddenObject = TestSupport::UiBox(canvas, "Hidden", {0, 0}, {10, 10});
    auto* hidden = hiddenObject->AddComponent<Engine::Button>();
    // Made inactive before the listeners are made: a search that skipped inactive objects would
    // leave this button without one.
    hiddenObject->SetActive(false);
    GameObject* blockerObject = TestSupport::UiBox(canvas, "Blocker", {0, 0}, {10, 10});
    auto* image = blockerObject->AddComponent<Engine::Image>();
    auto* blocker = blockerObject->AddComponent<Clickblocker>();

    blocker->GenerateBlockCallbacks();
    // The second call must not add listeners again; a count of 2 would mean that one press blocks
    // twice.
    blocker->GenerateBlockCallbacks();
    EXPECT_EQ(shown->OnClick().Count(), 1u);
    EXPECT_EQ(hidden->OnClick().Count(), 1u);

    shown->Press();
    EXPECT_TRUE(image->Enabled());
}

} // namespace
