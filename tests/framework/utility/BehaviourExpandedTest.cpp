/*
 * Exercises a base class that fills component members and connects annotated methods to static
 * events while a component is being added, working from reflection data. Each small class has its
 * own wiring, correct or not, and the reflection blocks attach the annotations. The events are
 * static and shared by the tests, so the fixture empties them before each one. A failure during
 * creation does not reach the caller of AddComponent but goes to the log, which is why the failing
 * cases read a log capture.
 */
#include "support/EngineFixture.h"

#include "framework/attributes/ComponentAttributes.h"
#include "framework/attributes/EventListenerAttribute.h"
#include "framework/utility/BehaviourExpanded.h"
#include "engine/base/Event.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
using namespace Kestro::Skyrondel::Utility;
using namespace Kestro::Skyrondel::Utility::Attributes;
using Engine::GameObject;
using Engine::Ref;

class Lamp : public Engine::Behaviour {};

class Alarms {
public:
    static Engine::Event<int> OnRing;
    // A plain function object holds a single callable, unlike the Event above. It is registered as
    // an event all the same, so that the refusal to connect to it can be tested.
    static std::function<void()> Single;
};
Engine::Event<int> Alarms::OnRing;
std::function<void()> Alarms::Single;

// Its four lamps have the same type and differ only in how they are registered below. anyLamp has
// no annotation and still gets a lamp found on the object itself, its child or its parent.
class Wired : public BehaviourExpanded {
public:
    Ref<Lamp> anyLamp;
    Ref<Lamp> childLamp;
    Ref<Lamp> selfLamp;
    int rings = 0;
    // The field is private and not registered; the lamp goes in through the property's setter,
    // which covers filling a member by a call instead of by a direct write.
    Ref<Lamp> ParentLamp() const { return parentLamp; }
    void SetParentLamp(Ref<Lamp> value) { parentLamp = value; }
    void Ring(int times) { rings += times; }

private:
    Ref<Lamp> parentLamp;
};

// Its second method names an event that does not exist.
class Miswired : public BehaviourExpanded {
public:
    Ref<Lamp> lamp;
    int rings = 0;
    void Ring(int times) { rings += times; }
    void Lost() {}
};

// Its method does not take the event's argument.
class Mismatched : public BehaviourExpanded {
public:
    void Ring() {}
};

class SingleListener : public BehaviourExpanded {
public:
    void Ring() {}
};

// The events are process-wide; components of earlier tests may still listen.
class BehaviourExpandedTest : public ::testing::Test {
protected:
    void SetUp() override {
        Alarms::OnRing.Clear();
        Alarms::Single = nullptr;
    }
};

// Builds the chain parent, self, child and returns the middle object, from which a search can go
// both up and down.
GameObject* Family(GameObject*& parent, GameObject*& child) {
    parent = GameObject::Create("parent");
    GameObject* self = GameObject::Create("self");
    self->SetParent(parent);
    child = GameObject::Create("child");
    child->SetParent(self);
    return self;
}

} // namespace

ENGINE_REFLECT(Alarms, "Tests.Alarms", "Tests") {
    type.StaticEvent("OnRing", &Alarms::OnRing).StaticEvent("Single", &Alarms::Single);
}
ENGINE_REFLECT(Wired, "Tests.Wired", "Tests") {
    // With applies to the member registered just before it, so an annotation has to follow its own
    // field, property or method.
    type.Base<BehaviourExpanded>()
        .Field("anyLamp", &Wired::anyLamp)
        .Field("childLamp", &Wired::childLamp).With<ChildComponentAttribute>()
        .Field("selfLamp", &Wired::selfLamp).With<SelfComponentAttribute>()
        .Field("rings", &Wired::rings)
        .Property("ParentLamp", &Wired::ParentLamp, &Wired::SetParentLamp).With<ParentComponentAttribute>()
        .Method("Ring", &Wired::Ring).With<EventListenerAttribute>(Engine::TypeOf<Alarms>(), "OnRing");
}
ENGINE_REFLECT(Miswired, "Tests.Miswired", "Tests") {
    // Ring is registered before Lost. The test expects Ring's connection to stay in place when the
    // lookup for Lost fails, so keep this order.
    type.Base<BehaviourExpanded>()
        .Field("lamp", &Miswired::lamp)
        .Method("Ring", &Miswired::Ring).With<EventListenerAttribute>(Engine::TypeOf<Alarms>(), "OnRing")
        .Method("Lost", &Miswired::Lost).With<EventListenerAttribute>(Engine::TypeOf<Alarms>(), "OnNothing");
}
ENGINE_REFLECT(Mismatched, "Tests.Mismatched", "Tests") {
    type.Base<BehaviourExpanded>().Method("Ring", &Mismatched::Ring).With<EventListenerAttribute>(
        Engine::TypeOf<Alarms>(), "OnRing");
}
ENGINE_REFLECT(SingleListener, "Tests.SingleListener", "Tests") {
    type.Base<BehaviourExpanded>().Method("Ring", &SingleListener::Ring).With<EventListenerAttribute>(
        Engine::TypeOf<Alarms>(), "Single");
}

TEST_F(BehaviourExpandedTest, ComponentMembersAreFilledFromWhereTheirAnnotationsSay) {
    struct Case {
        const char* lampOn;
        bool any, child, self, parent;
    };
    // The searches among children and among parents both begin at the object itself, so a lamp on
    // self fills all four members. A lamp on the child is missed by the self and parent searches,
    // one on the parent by the self and child searches.
    for (const Case& c : {Case{"self", true, true, true, true}, Case{"child", true, true, false, false},
                          Case{"parent", true, false, false, true}}) {
        GameObject *parent, *child;
        GameObject* self = Family(parent, child);
        GameObject* lit = std::string(c.lampOn) == "self" ? self : std::string(c.lampOn) == "child" ? child : parent;
        // The lamp has to exist before Wired is added, because the members are filled during that
        // call.
        Lamp* lamp = lit->AddComponent<Lamp>();
        auto* wired = self->AddComponent<Wired>();
        EXPECT_EQ(wired->anyLamp.Get() == lamp, c.any) << c.lampOn;
        EXPECT_EQ(wired->childLamp.Get() == lamp, c.child) << c.lampOn;
        EXPECT_EQ(wired->selfLamp.Get() == lamp, c.self) << c.lampOn;
        EXPECT_EQ(wired->ParentLamp().Get() == lamp, c.parent) << c.lampOn;
        Engine::Object::DestroyImmediate(parent);
    }
}

TEST_F(BehaviourExpandedTest, AMemberSetBeforeCreationIsReplacedEvenByNull) {
    GameObject* other = GameObject::Create("other");
    Lamp* elsewhere = other->AddComponent<Lamp>();
    // Made outside the object so that the field can be set before AddComponent starts the filling.
    auto wired = std::make_shared<Wired>();
    wired->anyLamp = elsewhere; // as a scene description would set it
    // The only lamp sits on an unrelated object, so the search finds none, and that null result
    // overwrites the reference set by hand.
    GameObject::Create("bare")->AddComponent(wired);
    EXPECT_FALSE(wired->anyLamp.Exists());
}

TEST_F(BehaviourExpandedTest, EachComponentRemovesOnlyItsOwnHandlers) {
    GameObject* object = GameObject::Create("pair");
    auto* first = object->AddComponent<Wired>();
    auto* second = object->AddComponent<Wired>();
    Alarms::OnRing.Raise(2);
    EXPECT_EQ(first->rings, 2);
    EXPECT_EQ(second->rings, 2);
    // Both components connected the same method, so removal has to tell the handlers apart by
    // instance. Raising 3 then takes second from 2 to 5, and a count of 1 shows that the first
    // handler is gone.
    Engine::Object::DestroyImmediate(first);
    Alarms::OnRing.Raise(3);
    EXPECT_EQ(second->rings, 5);
    EXPECT_EQ(Alarms::OnRing.Count(), 1u);
    Engine::Object::DestroyImmediate(second);
    EXPECT_TRUE(Alarms::OnRing.Empty());
    EXPECT_NO_THROW(Alarms::OnRing.Raise(1));
}

TEST_F(BehaviourExpandedTest, AnEventThatIsNotThereFailsAtCreationAndKeepsWhatCameBefore) {
    TestSupport::LogCapture log;
    GameObject* object = GameObject::Create("miswired");
    Lamp* lamp = object->AddComponent<Lamp>();
    // The component is returned and usable although its creation logged an exception: the lamp is
    // filled and Ring is connected.
    auto* miswired = object->AddComponent<Miswired>();
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Exception, "oof"));
    EXPECT_EQ(miswired->lamp.Get(), lamp);
    Alarms::OnRing.Raise(4);
    EXPECT_EQ(miswired->rings, 4);
    // Destroying a component that was only partly connected must still take its Ring handler off
    // the event.
    Engine::Object::DestroyImmediate(object);
    EXPECT_TRUE(Alarms::OnRing.Empty());
}

TEST_F(BehaviourExpandedTest, MethodsThatDoNotFitOrEventsThatAreNotMulticastAreRefused) {
    TestSupport::LogCapture log;
    GameObject* object = GameObject::Create("refused");
    object->AddComponent<Mismatched>();
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Exception, "signature is not compatible"));
    EXPECT_TRUE(Alarms::OnRing.Empty());
    object->AddComponent<SingleListener>();
    // One logged line for each refused component, so the last line belongs to SingleListener.
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.Lines().back().message.find("oof") != std::string::npos);
    EXPECT_FALSE(Alarms::Single);
}
