/*
 * Drives buttons, sliders, toggles and input fields and checks the values, events and tints that
 * come out. Where a test sends pointer events it builds the widgets under a canvas and runs the
 * layout phase first, so that there are laid-out rectangles to hit. The event system and the clock
 * are reached through static calls, so what a test does to them is not tied to its own objects.
 * Frames are stepped by hand where a fade has to advance.
 */
#include "engine/reflection/BoxTraits.h"
#include "engine/reflection/TypeInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutPhase.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"
#include "support/UiBuilder.h"

#include <gtest/gtest.h>

namespace {
using Engine::GameObject;
using Engine::UiPointerAction;
using Engine::Vector2;

TEST(Button, PressRaisesOnClickOnlyWhileInteractableAndTintsItsGraphic) {
    GameObject* canvas = TestSupport::CanvasRoot();
    GameObject* object = TestSupport::UiBox(canvas, "Button", {50, 50}, {100, 100});
    auto* image = object->AddComponent<Engine::Image>();
    auto* button = object->AddComponent<Engine::Button>();
    button->colors.fadeDuration = 0; // the state's colour at once; fades are tested below
    int clicks = 0;
    button->OnClick().Add([&] { ++clicks; });
    EXPECT_TRUE(button->Press());
    button->SetInteractable(false);
    EXPECT_FALSE(button->Press());
    EXPECT_EQ(image->TransitionTint(), button->colors.disabledColor);
    button->SetInteractable(true);
    // The button itself is interactable again here, so the refusal that follows can only come from
    // the group on the canvas.
    canvas->AddComponent<Engine::CanvasGroup>()->SetInteractable(false);
    EXPECT_FALSE(button->Press()) << "a group above turns it off";
    // Three presses so far, of which only the first was accepted; the refused ones raise nothing.
    EXPECT_EQ(clicks, 1);

    canvas->GetComponent<Engine::CanvasGroup>()->SetInteractable(true);
    Engine::LayoutPhase::Run();
    Engine::EventSystem::Pointer(0, UiPointerAction::Down, {50, 50});
    EXPECT_EQ(image->TransitionTint(), button->colors.pressedColor);
    EXPECT_EQ(image->Color(), Engine::Color::White()) << "the graphic's own colour stays";
    Engine::EventSystem::Pointer(0, UiPointerAction::Up, {50, 50});
    EXPECT_EQ(image->TransitionTint(), button->colors.highlightedColor) << "the mouse is still over it";
    // Down and up over the same button make a click, the second one counted.
    EXPECT_EQ(clicks, 2);
}

TEST(Button, ItsClickEventIsReachedThroughTheRegistryPerButton) {
    GameObject* canvas = TestSupport::CanvasRoot();
    auto* first = TestSupport::UiBox(canvas, "First", {50, 50}, {100, 100})->AddComponent<Engine::Button>();
    auto* second = TestSupport::UiBox(canvas, "Second", {50, 50}, {100, 100})->AddComponent<Engine::Button>();
    const Engine::EventInfo* click = Engine::TypeOf<Engine::Button>()->GetEvent(
        "onClick", Engine::BindingFlags::Instance | Engine::BindingFlags::Public);
    ASSERT_NE(click, nullptr);
    EXPECT_FALSE(click->IsStatic());
    // The event description belongs to the type, not to one button, so the boxed target says whose
    // event the handler joins. Pressing the second button must leave the count alone.
    const Engine::Box target = Engine::Box::EngineObject(first->shared_from_this());
    int clicks = 0;
    const Engine::EventToken token = click->AddHandler(target, [&](std::span<const Engine::Box>) { ++clicks; });
    second->Press();
    first->Press();
    EXPECT_EQ(clicks, 1);
    // Removal needs the same target and the token that adding returned. The press after it leaves
    // the count at 1.
    EXPECT_TRUE(click->RemoveHandler(target, token));
    first->Press();
    EXPECT_EQ(clicks, 1);
}

TEST(Slider, TheFillShowsTheValueAndThePointerSetsIt) {
    GameObject* canvas = TestSupport::CanvasRoot();
    GameObject* object = TestSupport::UiBox(canvas, "Slider", {150, 50}, {200, 20});
    object->AddComponent<Engine::Image>();
    // Stretched over the whole slider at first; the slider then shows its value by moving the
    // fill's right anchor, so 7 of 10 puts it at 0.7.
    GameObject* fill = TestSupport::UiObject(object, "Fill", {0, 0}, {1, 1}, {}, {});
    auto* slider = object->AddComponent<Engine::Slider>();
    slider->fillRect = fill->GetRectTransform();
    std::vector<float> heard;
    slider->OnValueChanged().Add([&](float v) { heard.push_back(v); });
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    slider->SetValue(7);
    EXPECT_FLOAT_EQ(fill->GetRectTransform()->AnchorMax().x, 0.7f);

    Engine::LayoutPhase::Run();
    // The slider runs from 50 to 250, so x = 100 gives (100 - 50) / 200 = 0.25, or 2.5 of 10.
    Engine::EventSystem::Pointer(0, UiPointerAction::Down, {100, 50}); // a quarter along
    EXPECT_EQ(slider->Value(), 2) << "2.5 rounded to even";
    Engine::EventSystem::Pointer(0, UiPointerAction::Move, {230, 50});
    Engine::EventSystem::Pointer(0, UiPointerAction::Move, {400, 50});
    Engine::EventSystem::Pointer(0, UiPointerAction::Up, {400, 50});
    // The first entry is the value set by code. The move to 230 gives 0.9 of the way, so 9, and
    // 400 is held to the end, so 10. The release at 400 changes nothing and adds no entry.
    EXPECT_EQ(heard, (std::vector<float>{7, 2, 9, 10})) << "dragged along, then past the end";
    EXPECT_FLOAT_EQ(fill->GetRectTransform()->AnchorMax().x, 1);
}

TEST(Toggle, AGroupKeepsOneOnAndClicksFlipTheOthers) {
    GameObject* canvas = TestSupport::CanvasRoot();
    auto* group = canvas->AddComponent<Engine::ToggleGroup>();
    std::vector<Engine::Toggle*> toggles;
    std::vector<Engine::Image*> marks;
    for (int i = 0; i < 3; ++i) {
        // Centres at 50, 150 and 250 with a width of 80 leave gaps between the toggles, so each
        // tap below lands on exactly one.
        GameObject* object = TestSupport::UiBox(canvas, "Toggle", {50.0f + 100 * i, 50}, {80, 80});
        object->AddComponent<Engine::Image>();
        GameObject* mark = TestSupport::UiObject(object, "Mark", {0, 0}, {1, 1}, {}, {});
        marks.push_back(mark->AddComponent<Engine::Image>());
        auto* toggle = object->AddComponent<Engine::Toggle>();
        toggle->SetIsOnWithoutNotify(i == 0);
        toggle->graphic = marks.back();
        toggle->group = group;
        // The group field is set directly, so the toggle is also entered in the group by hand.
        group->Register(*toggle);
        toggles.push_back(toggle);
    }
    std::vector<bool> second;
    toggles[1]->OnValueChanged().Add([&](bool on) { second.push_back(on); });
    Engine::LayoutPhase::Run();

    auto tap = [](Vector2 at) {
        Engine::EventSystem::Pointer(0, UiPointerAction::Down, at);
        Engine::EventSystem::Pointer(0, UiPointerAction::Up, at);
    };
    tap({150, 50});
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[1]->IsOn());
    // The marks fade, so a frame of 0.2 seconds passes before their end values are read.
    TestSupport::StepFrames(1, 0.2f);
    EXPECT_EQ(marks[1]->FadeAlpha(), 1);
    EXPECT_EQ(marks[0]->FadeAlpha(), 0);
    tap({150, 50});
    EXPECT_TRUE(toggles[1]->IsOn()) << "the last one on stays on";
    tap({250, 50});
    // The second toggle hears itself go on with the first tap and off when the third takes over.
    // The tap in between, refused by the group, raises nothing.
    EXPECT_EQ(second, (std::vector<bool>{true, false}));
    group->allowSwitchOff = true;
    // With switching off allowed, the tap that was refused before now leaves the group with none
    // on.
    tap({250, 50});
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST(Selectable, ColoursAndTheCheckMarkFadeOverRealTime) {
    GameObject* canvas = TestSupport::CanvasRoot();
    GameObject* object = TestSupport::UiBox(canvas, "Toggle", {50, 50}, {100, 100});
    auto* image = object->AddComponent<Engine::Image>();
    auto* mark = TestSupport::UiObject(object, "Mark", {0, 0}, {1, 1}, {}, {})->AddComponent<Engine::Image>();
    auto* toggle = object->AddComponent<Engine::Toggle>();
    toggle->graphic = mark;
    toggle->colors.pressedColor = Engine::Color(0, 0, 0, 1);
    toggle->colors.fadeDuration = 0.2f;
    // Scaled time stands still at 0, so any progress seen below must come from the unscaled frame
    // time.
    Engine::Time::SetTimeScale(0); // the fades run on real time
    Engine::LayoutPhase::Run();

    Engine::EventSystem::Pointer(1, UiPointerAction::Down, {50, 50});
    EXPECT_EQ(image->TransitionTint(), Engine::Color::White()) << "the fade starts from the colour shown";
    TestSupport::StepFrames(1, 0.1f);
    // Half of the 0.2 second fade has passed, so red is halfway from 1 to 0.
    EXPECT_NEAR(image->TransitionTint().r, 0.5f, 1e-3f);
    Engine::EventSystem::Pointer(1, UiPointerAction::Up, {50, 50});
    // The release counts as a click and turns the toggle off at once; the mark is still fully
    // shown because its fade has only begun.
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_NEAR(image->TransitionTint().r, 0.5f, 1e-3f) << "back from where it was";
    EXPECT_EQ(mark->FadeAlpha(), 1);
    TestSupport::StepFrames(1, 0.05f);
    // Half gone after 0.05 seconds, so the mark fades in a shorter time than the 0.2 set for the
    // colours.
    EXPECT_NEAR(mark->FadeAlpha(), 0.5f, 1e-3f);
    TestSupport::StepFrames(1, 0.2f);
    EXPECT_EQ(image->TransitionTint(), Engine::Color::White());
    EXPECT_EQ(mark->FadeAlpha(), 0);
    EXPECT_TRUE(mark->Enabled()) << "faded out, not switched off";
    // The time scale outlives this test's objects, so it is put back for whatever runs next.
    Engine::Time::SetTimeScale(1);
}

TEST(InputField, TypedTextGoesToTheSelectedFieldAndReturnEndsTheEdit) {
    GameObject* canvas = TestSupport::CanvasRoot();
    GameObject* object = TestSupport::UiBox(canvas, "Field", {100, 50}, {200, 40});
    object->AddComponent<Engine::Image>();
    GameObject* label = TestSupport::UiObject(object, "Label", {0, 0}, {1, 1}, {}, {});
    auto* shown = label->AddComponent<Engine::Text>();
    auto* field = object->AddComponent<Engine::InputField>();
    field->textComponent = shown;
    field->characterLimit = 4;
    std::vector<std::string> ended;
    field->OnEndEdit().Add([&](const std::string& t) { ended.push_back(t); });
    Engine::LayoutPhase::Run();

    // No field is selected yet, so this text must go nowhere; it is missing from the text checked
    // below.
    Engine::EventSystem::TextInput("ignored");
    Engine::EventSystem::Pointer(0, UiPointerAction::Down, {100, 50});
    Engine::EventSystem::Pointer(0, UiPointerAction::Up, {100, 50});
    EXPECT_TRUE(field->IsFocused());
    // The two escaped bytes are one character in UTF-8, so this enters two characters in three
    // bytes.
    Engine::EventSystem::TextInput("h\xC3\xA9");
    Engine::EventSystem::TextInput("llo");
    // Two places are left of the four, so "llo" loses its last letter. The limit counts
    // characters: the text kept is five bytes long.
    EXPECT_EQ(field->GetText(), "h\xC3\xA9ll") << "cut at four characters";
    Engine::EventSystem::Key(Engine::UiKey::Backspace);
    EXPECT_EQ(shown->GetText(), "h\xC3\xA9l");
    Engine::EventSystem::Key(Engine::UiKey::Return);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"h\xC3\xA9l"});
    // Return has ended the edit, so typing no longer reaches the field.
    Engine::EventSystem::TextInput("x");
    EXPECT_EQ(field->GetText(), "h\xC3\xA9l");

    Engine::EventSystem::Pointer(0, UiPointerAction::Down, {100, 50});
    Engine::EventSystem::Pointer(0, UiPointerAction::Up, {100, 50});
    // The press alone ends the second edit, without a release, and raises the end event again.
    Engine::EventSystem::Pointer(0, UiPointerAction::Down, {400, 400}); // elsewhere
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended.size(), 2u);
}

} // namespace
