/*
 * Follows pointer input from its two sources, a JSON script and SDL events, to the listeners and
 * the polled pointer state. Both sources queue events that are delivered in the next
 * Runtime::Step, so the tests queue first, then step, then look. A Recorder turns each callback
 * into a line of text, which lets a test compare frame, order, pointer and position in one go.
 * Other tests cover scripted pauses, the refusal of malformed scripts and the mapping from window
 * to canvas points.
 */
#include "engine/base/Exceptions.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/SdlPointerSource.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using Engine::Input;
using Engine::PointerEventData;
using Engine::Vector2;
using Strings = std::vector<std::string>;

struct Recorder : Engine::IPointerListener {
    Strings seen;
    // Writes the frame, kind, pointer and position as one line. The position is cut to whole
    // numbers, so x 130.5 is noted as 130.
    void Note(const char* kind, const PointerEventData& d) {
        seen.push_back(std::to_string(Engine::Time::FrameCount()) + " " + kind + " " + std::to_string(d.pointerId) + " " +
                       std::to_string(static_cast<int>(d.position.x)) + "," + std::to_string(static_cast<int>(d.position.y)));
    }
    void OnPointerDown(const PointerEventData& d) override { Note("down", d); }
    void OnDrag(const PointerEventData& d) override { Note("drag", d); }
    void OnPointerUp(const PointerEventData& d) override { Note("up", d); }
    void OnPointerClick(const PointerEventData& d) override { Note("click", d); }
};

TEST(InputScript, APressThreeMovesAndAReleaseReachListenersInTheirFrames) {
    auto script = Engine::InputScript::Parse(R"([
        {"frame": 2, "pointer": 0, "type": "down", "x": 100, "y": 800},
        {"frame": 3, "pointer": 0, "type": "move", "x": 110, "y": 790},
        {"frame": 3, "pointer": 0, "type": "move", "x": 120, "y": 780},
        {"frame": 3, "pointer": 1, "type": "down", "x": 10, "y": 10},
        {"frame": 4, "pointer": 0, "type": "move", "x": 130.5, "y": 770},
        {"frame": 5, "pointer": 0, "type": "up", "x": 130, "y": 770}])",
                                             "script.json");
    Recorder recorder;
    Input::AddListener(recorder);
    std::vector<Engine::PointerPhase> phases;
    // Runs one frame past the release in frame 5, so the pointer's disappearance can be seen as
    // well.
    for (int frame = 1; frame <= 6; ++frame) {
        script.QueueFrame(frame);
        Engine::Runtime::Step(1.0f / 60);
        const auto* pointer = Input::GetPointer(0);
        // The pointer exists in frames 2 to 5 only, which gives the four phases expected below.
        if (pointer) phases.push_back(pointer->phase);
        if (frame == 3) {
            // Pointers 0 and 1 are both down here; pointer 0 is not counted as a touch.
            EXPECT_EQ(Input::TouchCount(), 1);
            // Both moves of the frame add up: from 100,800 to 120,780 is 20,-20.
            EXPECT_EQ(pointer->delta, (Vector2{20, -20}));
        }
    }
    // Each move gives its own drag, although the polled phase is Moved once per frame. The click
    // follows the up even after the pointer has been dragged.
    EXPECT_EQ(recorder.seen, (Strings{"2 down 0 100,800", "3 drag 0 110,790", "3 drag 0 120,780", "3 down 1 10,10",
                                      "4 drag 0 130,770", "5 up 0 130,770", "5 click 0 130,770"}));
    using Engine::PointerPhase;
    EXPECT_EQ(phases, (std::vector<PointerPhase>{PointerPhase::Began, PointerPhase::Moved, PointerPhase::Moved,
                                                 PointerPhase::Ended}));
    EXPECT_EQ(Input::GetPointer(0), nullptr);
    // The recorder is a local, so it has to leave the listeners before it goes out of scope.
    Input::RemoveListener(recorder);
}

// As the window's minimise and restore: a resume without a pause changes nothing.
TEST(InputScript, PauseAndResumeEntriesPauseAndResumeTheApplicationBeforeTheirFrame) {
    struct Watcher : Engine::Behaviour {
        void OnApplicationPause(bool paused) override { calls.push_back(paused); }
        std::vector<bool> calls;
    };
    auto* watcher = Engine::GameObject::Create("Watcher")->AddComponent<Watcher>();
    // The first resume has no pause before it, so the watcher must not hear of it.
    auto script = Engine::InputScript::Parse(R"([{"frame": 1, "type": "resume"}, {"frame": 2, "type": "pause"},
        {"frame": 3, "pointer": 0, "type": "down", "x": 10, "y": 10}, {"frame": 4, "type": "resume"}])", "pause.json");
    for (std::int64_t frame = 1; frame <= 4; ++frame) {
        script.QueueFrame(frame);
        // Checked before the step: queueing the frame already applies the pause.
        if (frame == 2) EXPECT_TRUE(Engine::Runtime::IsPaused());
        Engine::Runtime::Step(0.0625f);
    }
    // Exactly one call for the pause and one for the resume that ends it.
    EXPECT_EQ(watcher->calls, (std::vector<bool>{true, false}));
    EXPECT_FALSE(Engine::Runtime::IsPaused());
}

TEST(InputScript, EachKindOfMalformedFileIsRefusedNamingTheEntry) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each row breaks one rule, and entries are counted from 1. The positions sit just outside the
    // canvas: 541 is past its width of 540, and -0.5 is below 0.
    const std::vector<Case> cases = {
        {"[{", "is not valid JSON"},
        {R"({"frame": 1})", "must be a JSON array"},
        {R"([42])", "entry 1: an event must be a JSON object"},
        {R"([{"pointer": 0, "type": "down", "x": 1, "y": 1}])", "entry 1: \"frame\" must be a whole number"},
        {R"([{"frame": 0, "pointer": 0, "type": "down", "x": 1, "y": 1}])", "entry 1: \"frame\" must be 1 or later"},
        {R"([{"frame": 3, "pointer": 0, "type": "down", "x": 1, "y": 1},
             {"frame": 2, "pointer": 0, "type": "up", "x": 1, "y": 1}])", "entry 2: frame 2 comes after frame 3"},
        {R"([{"frame": 1, "pointer": 0, "type": "hover", "x": 1, "y": 1}])", "entry 1: unknown type \"hover\""},
        {R"([{"frame": 1, "pointer": -1, "type": "down", "x": 1, "y": 1}])", "entry 1: \"pointer\" must be 0 to 1000"},
        {R"([{"frame": 1, "pointer": 0, "type": "down", "x": 541, "y": 1}])", "entry 1: \"x\" = 541 lies outside the canvas"},
        {R"([{"frame": 1, "pointer": 0, "type": "down", "x": 1, "y": -0.5}])", "entry 1: \"y\" = -0.5 lies outside"},
        {R"([{"frame": 1, "pointer": 0, "type": "down", "x": "left", "y": 1}])", "entry 1: \"x\" must be a number"},
    };
    for (const Case& c : cases) {
        try {
            Engine::InputScript::Parse(c.json, "bad.json");
            // Reached only if Parse() accepts the text; without it such a row would pass
            // unnoticed. An exception of another type is not caught below and fails the test.
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const Engine::FormatException& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("bad.json"), std::string::npos) << e.what();
        }
    }
    // A file that cannot be read is a different kind of error from one with bad content.
    EXPECT_THROW(Engine::InputScript::Load("/nonexistent/input.json"), Engine::IOException);
}

TEST(PointerSource, WindowPointsBecomeCanvasPointsWithoutTheLetterbox) {
    struct Case {
        Vector2 window, point, canvas;
    };
    // The canvas of 540 by 960 is scaled to fit the window and centred. A window of 1000 by 960
    // has scale 1 and side bars of (1000 - 540) / 2 = 230, so x 230 becomes 0. One of 540 by 1200
    // has bars of 120, so y 1080 becomes 960.
    const std::vector<Case> cases = {
        {{540, 960}, {270, 480}, {270, 480}},
        {{1080, 1920}, {1080, 0}, {540, 0}},
        {{1000, 960}, {230, 960}, {0, 960}},    // bars left and right
        {{540, 1200}, {540, 1080}, {540, 960}}, // bars above and below
    };
    for (const Case& c : cases) {
        const Vector2 canvas = Engine::SdlPointerSource::WindowToCanvas(c.point, c.window);
        EXPECT_NEAR(canvas.x, c.canvas.x, 1e-3f);
        EXPECT_NEAR(canvas.y, c.canvas.y, 1e-3f);
    }
}

TEST(PointerSource, TheLeftButtonIsPointerZeroAndFingersTakeTheLowestFreeId) {
    Recorder recorder;
    Input::AddListener(recorder);
    const Vector2 window{540, 960};
    auto finger = [&](Uint32 type, SDL_FingerID id) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = id;
        // SDL gives finger positions as fractions of the window, so 0.5 lands at 270,480, while
        // mouse positions are in window units.
        event.tfinger.x = 0.5f;
        event.tfinger.y = 0.5f;
        Engine::SdlPointerSource::Handle(event, window);
    };
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 54;
    press.button.y = 96;
    EXPECT_TRUE(Engine::SdlPointerSource::Handle(press, window));
    press.button.button = SDL_BUTTON_RIGHT;
    // False tells the caller that the event was not taken as pointer input.
    EXPECT_FALSE(Engine::SdlPointerSource::Handle(press, window));
    // Finger 70 gets pointer 1 and finger 71 gets 2. Lifting 70 frees 1, which finger 72 then
    // takes, all within one frame.
    finger(SDL_FINGERDOWN, 70);
    finger(SDL_FINGERDOWN, 71);
    finger(SDL_FINGERUP, 70);
    finger(SDL_FINGERDOWN, 72);
    Engine::Runtime::Step(1.0f / 60);
    EXPECT_EQ(recorder.seen, (Strings{"1 down 0 54,96", "1 down 1 270,480", "1 down 2 270,480", "1 up 1 270,480",
                                      "1 click 1 270,480", "1 down 1 270,480"}));
    // Fingers 71 and 72 are still down; the held mouse button is pointer 0 and does not count.
    EXPECT_EQ(Input::TouchCount(), 2);
    Input::RemoveListener(recorder);
}

TEST(PointerSource, TheMouseMovedWithoutItsButtonHoversAndIsNoPointerForTheGame) {
    Recorder recorder;
    Input::AddListener(recorder);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 54;
    motion.motion.y = 96;
    // The move is taken as a hover, yet it must create no pointer and reach no listener, as
    // checked after the step.
    EXPECT_TRUE(Engine::SdlPointerSource::Handle(motion, {540, 960}));
    // SDL puts this id on mouse events that it makes from touches.
    motion.motion.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(Engine::SdlPointerSource::Handle(motion, {540, 960})) << "a finger's mouse copy never hovers";
    Engine::Runtime::Step(1.0f / 60);
    EXPECT_TRUE(recorder.seen.empty());
    EXPECT_EQ(Input::GetPointer(0), nullptr);
    Input::RemoveListener(recorder);
}

} // namespace
