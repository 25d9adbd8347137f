/*
 * Sends pointer events into small UI trees and checks which object receives them, what counts as a
 * click, when a drag begins and what is left for the game. Some tests call EventSystem::Pointer
 * directly, with positions measured from the bottom left. Others queue raw input, measured from
 * the top left, and step a frame so that it passes the UI before it reaches the game's listeners.
 * Each test runs the layout phase after building its tree and before the first event, so the
 * rectangles are up to date when they are hit. Counters and string logs filled by the handlers
 * hold the results.
 */
#include "engine/ui/EventSystem.h"

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutPhase.h"
#include "engine/ui/RectMask2D.h"
#include "support/EngineFixture.h"
#include "support/UiBuilder.h"

#include <gtest/gtest.h>

namespace {
using Engine::GameObject;
using Engine::UiPointerAction;
using Engine::Vector2;

struct ClickCount {
    int clicks = 0;
};

// Under a canvas fitted to the default 540 x 960 viewport one canvas unit is one pixel.
Engine::Button* AddButton(GameObject* parent, const std::string& name, Vector2 centre, Vector2 size, ClickCount& count) {
    // The centre is measured from the parent's lower left corner, so a nested box is placed
    // relative to its parent and not to the screen.
    GameObject* object = TestSupport::UiBox(parent, name, centre, size);
    object->AddComponent<Engine::Image>();
    auto* button = object->AddComponent<Engine::Button>();
    // The listener keeps a reference to the caller's counter, which therefore has to outlive any
    // click on this button.
    button->OnClick().Add([&count] { ++count.clicks; });
    return button;
}

// Press and release share a pointer id and a position, so both meet the same object, which is what
// makes a click.
void Tap(Vector2 at) {
    Engine::EventSystem::Pointer(0, UiPointerAction::Down, at);
    Engine::EventSystem::Pointer(0, UiPointerAction::Up, at);
}

// Back covers 0 to 200 on both axes and Front, added later and so drawn above it, covers 100 to
// 200. The point (160, 160) is inside both, (20, 20) inside Back alone.
TEST(EventSystem, TheTopmostButtonTakesTheTapAndAReleaseElsewhereDoesNotClick) {
    GameObject* canvas = TestSupport::CanvasRoot();
    ClickCount back, front;
    AddButton(canvas, "Back", {100, 100}, {200, 200}, back);
    AddButton(canvas, "Front", {150, 150}, {100, 100}, front);
    Engine::LayoutPhase::Run();

    Tap({160, 160});
    EXPECT_EQ(front.clicks, 1);
    EXPECT_EQ(back.clicks, 0);
    Tap({20, 20});
    EXPECT_EQ(back.clicks, 1);

    // The return value tells whether the UI took the press; the input path needs this to decide
    // what the game may see.
    EXPECT_TRUE(Engine::EventSystem::Pointer(0, UiPointerAction::Down, {160, 160}));
    Engine::EventSystem::Pointer(0, UiPointerAction::Up, {20, 20});
    EXPECT_EQ(front.clicks, 1) << "released over another button";
    EXPECT_EQ(back.clicks, 1);
    EXPECT_FALSE(Engine::EventSystem::Pointer(0, UiPointerAction::Down, {400, 400})) << "nothing under the press";
}

// Below lies under everything and spans 0 to 400 on both axes, so a press that passes through an
// upper object shows up as a click on it.
TEST(EventSystem, AGroupThatDoesNotBlockAndAMaskedOutPartLetThePressThrough) {
    GameObject* canvas = TestSupport::CanvasRoot();
    ClickCount below, ghost, clipped;
    AddButton(canvas, "Below", {200, 200}, {400, 400}, below);
    GameObject* overlay = TestSupport::UiBox(canvas, "Overlay", {100, 100}, {200, 200});
    overlay->AddComponent<Engine::CanvasGroup>()->SetBlocksRaycasts(false);
    AddButton(overlay, "Ghost", {100, 100}, {200, 200}, ghost);
    GameObject* mask = TestSupport::UiBox(canvas, "Mask", {300, 300}, {100, 100});
    mask->AddComponent<Engine::RectMask2D>();
    // Its centre is the mask's centre, (300, 300) on the screen, so it spans x 150 to 450 while
    // the mask shows 250 to 350.
    AddButton(mask, "Wide", {50, 50}, {300, 100}, clipped); // reaches past the mask's right edge
    Engine::LayoutPhase::Run();

    Tap({50, 50});
    EXPECT_EQ(ghost.clicks, 0);
    EXPECT_EQ(below.clicks, 1);
    Tap({300, 300});
    EXPECT_EQ(clipped.clicks, 1);
    // Inside Wide's own rectangle but beyond the mask's edge at 350, so the press falls through to
    // Below, which reaches 400.
    Tap({380, 300});
    EXPECT_EQ(clipped.clicks, 1) << "outside the mask";
    EXPECT_EQ(below.clicks, 2);

    // The two flags are independent: with blocking on and interaction off, Ghost swallows the
    // press without clicking, and Below gets nothing either.
    overlay->GetComponent<Engine::CanvasGroup>()->SetInteractable(false);
    overlay->GetComponent<Engine::CanvasGroup>()->SetBlocksRaycasts(true);
    Engine::LayoutPhase::Run();
    Tap({50, 50});
    EXPECT_EQ(ghost.clicks, 0) << "not interactable under the group";
    EXPECT_EQ(below.clicks, 2) << "but it still takes the press";
}

// Put on the parent panel, it logs events that start on a child, in the order they arrive.
struct Recorder : Engine::Behaviour, Engine::IPointerDownHandler, Engine::IDragHandler, Engine::IBeginDragHandler {
    std::vector<std::string> seen;
    void OnPointerDown(Engine::UiEventData& data) override {
        // The name is that of the object first hit, not of the one handling the event, so the log
        // proves that the press bubbled up from the icon.
        seen.push_back("down " + data.rawPointerPress->Name());
    }
    void OnBeginDrag(Engine::UiEventData& data) override {
        seen.push_back("begin at " + std::to_string(static_cast<int>(data.pressPosition.x)));
    }
    void OnDrag(Engine::UiEventData& data) override { seen.push_back("drag " + std::to_string(static_cast<int>(data.delta.x))); }
};

TEST(EventSystem, EventsBubbleToTheNearestHandlerAndDragsBeginPastTheThreshold) {
    GameObject* canvas = TestSupport::CanvasRoot();
    GameObject* panel = TestSupport::UiBox(canvas, "Panel", {100, 100}, {200, 200});
    auto* recorder = panel->AddComponent<Recorder>();
    GameObject* icon = TestSupport::UiBox(panel, "Icon", {100, 100}, {50, 50});
    icon->AddComponent<Engine::Image>();
    Engine::LayoutPhase::Run();

    Engine::EventSystem::Pointer(0, UiPointerAction::Down, {100, 100});
    // Five pixels from the press is still below the drag threshold, so this move leaves no entry.
    // The next one, 15 from the press, begins the drag.
    Engine::EventSystem::Pointer(0, UiPointerAction::Move, {105, 100});
    Engine::EventSystem::Pointer(0, UiPointerAction::Move, {115, 100});
    Engine::EventSystem::Pointer(0, UiPointerAction::Move, {120, 100});
    Engine::EventSystem::Pointer(0, UiPointerAction::Up, {120, 100});
    // The begin event still reports the press position, 100. The first drag carries only the step
    // since the previous move, 115 - 105 = 10, not the 15 since the press.
    EXPECT_EQ(recorder->seen, (std::vector<std::string>{"down Icon", "begin at 100", "drag 10", "drag 5"}));

    // Forwarding calls the handler on any object with the same data.
    Engine::UiEventData data;
    // The handler reads the name through this pointer, so it has to be set before the data is
    // forwarded.
    data.rawPointerPress = icon;
    EXPECT_TRUE(Engine::ExecuteEvents::Execute(panel, data, &Engine::IPointerDownHandler::OnPointerDown));
    // Execute looks at the given object alone. The icon has no such handler, and the call does not
    // climb to the panel, so it returns false.
    EXPECT_FALSE(Engine::ExecuteEvents::Execute(icon, data, &Engine::IPointerDownHandler::OnPointerDown));
    EXPECT_EQ(recorder->seen.back(), "down Icon");
}

// Stands for game code listening to raw input; its counters show what the UI let through.
struct GameListener : Engine::IPointerListener {
    int downs = 0, drags = 0, ups = 0;
    void OnPointerDown(const Engine::PointerEventData&) override { ++downs; }
    void OnDrag(const Engine::PointerEventData&) override { ++drags; }
    void OnPointerUp(const Engine::PointerEventData&) override { ++ups; }
};

TEST(EventSystem, APressOverAButtonDoesNotReachTheGamesPointerListeners) {
    GameObject* canvas = TestSupport::CanvasRoot();
    ClickCount button;
    AddButton(canvas, "Button", {100, 100}, {200, 200}, button);
    Engine::LayoutPhase::Run();
    GameListener game;
    // The listener is a local registered by reference, so it must be removed before the test
    // returns.
    Engine::Input::AddListener(game);
    // Input positions are canvas units from the top left: 960 - 100 is 100 up the screen.
    auto press = [](Vector2 at) {
        Engine::Input::Enqueue({0, Engine::PointerAction::Down, at});
        // A three pixel move stays over the button and below the drag threshold, so the release
        // still clicks. Off the button, it gives the game its one drag.
        Engine::Input::Enqueue({0, Engine::PointerAction::Move, at + Vector2(3, 0)});
        Engine::Input::Enqueue({0, Engine::PointerAction::Up, at + Vector2(3, 0)});
        // Queued events are delivered when a frame runs, so nothing has happened until this step.
        TestSupport::StepFrames(1);
    };
    press({100, 860});
    EXPECT_EQ(button.clicks, 1);
    EXPECT_EQ(game.downs + game.drags + game.ups, 0) << "tapping the button does not shoot";
    // 300 from the top is 660 up the screen, well clear of the button, so the whole press belongs
    // to the game.
    press({400, 300});
    EXPECT_EQ(button.clicks, 1);
    EXPECT_EQ(game.downs, 1);
    EXPECT_EQ(game.drags, 1);
    EXPECT_EQ(game.ups, 1);
    Engine::Input::RemoveListener(game);
}

// Logs the pointer id with each event, which keeps the mouse, 0, apart from a finger, 1.
struct HoverLog : Engine::Behaviour, Engine::IPointerEnterHandler, Engine::IPointerExitHandler {
    std::vector<std::string> seen;
    void OnPointerEnter(Engine::UiEventData& data) override { seen.push_back("enter " + std::to_string(data.pointerId)); }
    void OnPointerExit(Engine::UiEventData& data) override { seen.push_back("exit " + std::to_string(data.pointerId)); }
};

TEST(EventSystem, TheMouseHoversWithoutAPressAndFingersLeaveOnRelease) {
    GameObject* canvas = TestSupport::CanvasRoot();
    ClickCount count;
    Engine::Button* button = AddButton(canvas, "Button", {100, 100}, {200, 200}, count);
    auto* log = button->GetGameObject()->AddComponent<HoverLog>();
    Engine::LayoutPhase::Run();
    GameListener game;
    Engine::Input::AddListener(game);
    auto send = [](int id, Engine::PointerAction action, Vector2 at) {
        Engine::Input::Enqueue({id, action, at});
        // One frame for each event, so the button's state can be read between them.
        TestSupport::StepFrames(1);
    };
    using Engine::PointerAction;
    using State = Engine::Selectable::State;

    send(0, PointerAction::Move, {100, 860});
    EXPECT_EQ(button->CurrentState(), State::Highlighted);
    send(0, PointerAction::Down, {100, 860});
    send(0, PointerAction::Up, {100, 860});
    EXPECT_EQ(button->CurrentState(), State::Highlighted) << "the mouse is still over it";
    send(0, PointerAction::Move, {400, 300});
    EXPECT_EQ(button->CurrentState(), State::Normal);
    // A finger has no hover: it enters with its press and leaves with its release, though it never
    // moved away. The mouse above stayed highlighted after the same sequence.
    send(1, PointerAction::Down, {100, 860});
    send(1, PointerAction::Up, {100, 860});
    EXPECT_EQ(log->seen, (std::vector<std::string>{"enter 0", "exit 0", "enter 1", "exit 1"}));
    EXPECT_EQ(count.clicks, 2);
    // This includes the mouse move to (400, 300), which was over no button; without a press even
    // that is not passed on as a drag.
    EXPECT_EQ(game.downs + game.drags + game.ups, 0) << "hovering is no drag for the game";
    Engine::Input::RemoveListener(game);
}

} // namespace
