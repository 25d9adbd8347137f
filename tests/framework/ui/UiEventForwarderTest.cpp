/*
 * Checks how pointer and drag events given to a forwarder reach the handlers on its receiver. The
 * recorders append to one shared list, so the order of its entries is the order of delivery, and
 * each test clears it before sending. Events are passed to the forwarder by direct calls, with no
 * pointer input involved.
 */
#include "framework/ui/UiEventForwarder.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/EventHandlers.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::GameObject;
using Kestro::Skyrondel::Utility::UI::UiEventForwarder;
using Group = UiEventForwarder::ForwardGroup;

std::vector<std::string> heard;

struct Recorder : Engine::Behaviour, Engine::IPointerDownHandler, Engine::IPointerUpHandler, Engine::IDragHandler {
    std::string label;
    // The pointer id is written as well, to show that the receiver gets the sender's event data.
    void OnPointerDown(Engine::UiEventData& data) override { heard.push_back(label + " down " + std::to_string(data.pointerId)); }
    void OnPointerUp(Engine::UiEventData&) override { heard.push_back(label + " up"); }
    void OnDrag(Engine::UiEventData&) override { heard.push_back(label + " drag"); }
};

Recorder* AddRecorder(GameObject* object, const std::string& label) {
    auto* recorder = object->AddComponent<Recorder>();
    recorder->label = label;
    return recorder;
}

UiEventForwarder* AddForwarder(GameObject* object, GameObject* receiver, Group group = Group::All) {
    auto* forwarder = object->AddComponent<UiEventForwarder>();
    forwarder->receiver = receiver;
    forwarder->forwardGroup = group;
    return forwarder;
}

void Touch(UiEventForwarder& forwarder) {
    Engine::UiEventData data;
    // An id of 3 differs from the 0 of untouched event data, so the recorded text proves that the
    // value was carried over.
    data.pointerId = 3;
    forwarder.OnPointerDown(data);
    forwarder.OnDrag(data);
    forwarder.OnPointerUp(data);
}

TEST(UiEventForwarder, PassesOnTheKindsItsGroupNames) {
    struct Case {
        Group group;
        std::vector<std::string> passed;
    };
    // Groups combine as flags. All includes both UI kinds; the last case joins three groups that
    // include neither, so nothing is passed on.
    for (const Case& c : {Case{Group::UiDrag, {"r drag"}}, Case{Group::UiPointer, {"r down 3", "r up"}},
                          Case{Group::All, {"r down 3", "r drag", "r up"}},
                          Case{Group::Behaviour | Group::Collision | Group::Trigger, {}}}) {
        heard.clear();
        GameObject* receiver = GameObject::Create("Receiver");
        AddRecorder(receiver, "r");
        Touch(*AddForwarder(GameObject::Create("Forwarder"), receiver, c.group));
        EXPECT_EQ(heard, c.passed) << static_cast<int>(c.group);
    }
}

TEST(UiEventForwarder, EveryEnabledHandlerOfAnActiveReceiverHearsInComponentOrder) {
    heard.clear();
    GameObject* receiver = GameObject::Create("Receiver");
    AddRecorder(receiver, "first");
    // The disabled recorder stands between two enabled ones, to show that passing over it does not
    // end the delivery.
    AddRecorder(receiver, "off")->SetEnabled(false);
    AddRecorder(receiver, "second");
    UiEventForwarder* forwarder = AddForwarder(GameObject::Create("Forwarder"), receiver, Group::UiPointer);
    Engine::UiEventData data;
    forwarder->OnPointerDown(data);
    EXPECT_EQ(heard, (std::vector<std::string>{"first down 0", "second down 0"}));

    heard.clear();
    // The recorders themselves stay enabled here; the inactive object alone must stop the
    // delivery.
    receiver->SetActive(false);
    forwarder->OnPointerDown(data);
    forwarder->receiver = nullptr;
    forwarder->OnPointerDown(data);
    EXPECT_TRUE(heard.empty()) << "an inactive or missing receiver gets nothing";
}

// Forwarders aimed at themselves or at each other pass an event round once, then stop.
TEST(UiEventForwarder, ALoopOfForwardersEnds) {
    heard.clear();
    GameObject* self = GameObject::Create("Self");
    AddRecorder(self, "self");
    // The forwarder is itself a handler on its receiver, so each event comes back to it. A second
    // round would record every line twice.
    Touch(*AddForwarder(self, self));
    EXPECT_EQ(heard, (std::vector<std::string>{"self down 3", "self drag", "self up"}));

    heard.clear();
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    UiEventForwarder* fromA = AddForwarder(a, b);
    // Added before the recorder on b, so the way back to a is tried before b's recorder hears the
    // event. The event must stop at a and still reach that recorder, once.
    AddForwarder(b, a);
    AddRecorder(b, "b");
    Engine::UiEventData data;
    fromA->OnPointerDown(data);
    EXPECT_EQ(heard, (std::vector<std::string>{"b down 0"}));
}

} // namespace
