/*
 * Checks when listeners leave an event: when their behaviour is disabled or destroyed, when a
 * subscription is reset or replaced, and when the event itself goes first. A listener behaviour
 * subscribes to one event for life in Awake and to another between OnEnable and OnDisable, and
 * writes what it hears to a shared list. A table of cases drives it through these situations and
 * compares listener counts and the order of entries. Two plain tests cover subscriptions held
 * without a behaviour.
 */
#include "engine/base/Event.h"
#include "engine/base/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {
using Engine::GameObject;

struct Events {
    Engine::Event<> always;
    Engine::Event<> whileEnabled;
};

// Listens to one event for its whole life and to another while enabled; what it hears
// goes into `heard`. Its OnDestroy may raise the first event, to show that the listener is
// still there then.
class Listener : public Engine::Behaviour {
public:
    Events* events = nullptr;
    bool raiseOnDestroy = false;
    // Shared, so a case can keep its own pointer and read the entries after the listener is
    // destroyed.
    std::shared_ptr<std::vector<std::string>> heard = std::make_shared<std::vector<std::string>>();

    void Awake() override {
        // Nothing in this class removes this listener; the base class has to do so, and only after
        // OnDestroy has run.
        Listen(events->always, [this] { heard->push_back("always"); });
    }
    void OnEnable() override {
        enabledOnly.Add(events->whileEnabled, [this] { heard->push_back("enabled"); });
    }
    void OnDisable() override { enabledOnly.Clear(); }
    void OnDestroy() override {
        heard->push_back("OnDestroy");
        if (raiseOnDestroy) events->always.Raise();
    }

private:
    Engine::Subscriptions enabledOnly;
};

// Awake and OnEnable already use the events, so the pointer has to be set in the constructor;
// setting it after AddComponent would be too late.
Listener* AddListener(Events& events) {
    struct Preset : Listener {
        explicit Preset(Events* e) { events = e; }
    };
    return GameObject::Create("Host")->AddComponent<Preset>(&events);
}

using Heard = std::vector<std::string>;

struct Outcome {
    std::size_t always = 0;       // listeners left on each event
    std::size_t whileEnabled = 0;
    Heard heard;                  // what the listener heard during the case, in order

    bool operator==(const Outcome&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print a failed comparison, so
// it must stay in the namespace of Outcome.
void PrintTo(const Outcome& o, std::ostream* out) {
    *out << "always " << o.always << ", whileEnabled " << o.whileEnabled << ", heard:";
    for (const auto& h : o.heard) *out << ' ' << h;
}

struct Case {
    std::string name;
    std::function<Outcome()> run;
    Outcome expected;
};

std::vector<Case> Cases() {
    return {
        {"DestroyRemovesAfterOwnOnDestroy",
         [] {
             Events events;
             Listener* listener = AddListener(events);
             auto heard = listener->heard;
             listener->raiseOnDestroy = true;
             Engine::Object::Destroy(listener->GetGameObject());
             Engine::Object::FlushDestructions();
             // These two raises must add nothing: the expected "always" comes from the raise
             // inside OnDestroy, when the subscription still stood.
             events.always.Raise();
             events.whileEnabled.Raise();
             return Outcome{events.always.Count(), events.whileEnabled.Count(), *heard};
         },
         {0, 0, Heard{"OnDestroy", "always"}}},
        {"DisableClearsTheEnableScopedListOnly",
         [] {
             Events events;
             Listener* listener = AddListener(events);
             listener->SetEnabled(false);
             events.always.Raise();
             events.whileEnabled.Raise();
             // Counts and entries are copied while the listener is disabled, hence one and zero.
             // The later raise shows up only through the entries appended below.
             Outcome outcome{events.always.Count(), events.whileEnabled.Count(), *listener->heard};
             listener->SetEnabled(true);
             events.whileEnabled.Raise();
             outcome.heard.push_back("re-enabled:");
             // Skips the first entry, "always", which the outcome already holds.
             outcome.heard.insert(outcome.heard.end(), listener->heard->begin() + 1, listener->heard->end());
             return outcome;
         },
         {1, 0, Heard{"always", "re-enabled:", "enabled"}}},
        {"EventGoneBeforeItsListenerIsDestroyed",
         [] {
             auto events = std::make_unique<Events>();
             Listener* listener = AddListener(*events);
             auto heard = listener->heard;
             // From here the listener's events pointer dangles. That is fine while raiseOnDestroy
             // stays false; what is tested is that dropping the subscriptions doesn't touch the
             // dead events.
             events.reset();
             Engine::Object::DestroyImmediate(listener->GetGameObject());
             Engine::Object::FlushDestructions();
             return Outcome{0, 0, *heard};
         },
         {0, 0, Heard{"OnDestroy"}}},
        {"RaiseThatDestroysTheHostStillWalksItsSnapshot",
         [] {
             Events events;
             Listener* host = nullptr;
             auto heard = std::make_shared<Heard>();
             events.always.Add([&] {
                 heard->push_back("first");
                 // The exchange empties the pointer before the destruction, so the second raise
                 // doesn't destroy the host again.
                 if (host) Engine::Object::DestroyImmediate(std::exchange(host, nullptr)->GetGameObject());
             });
             host = AddListener(events);
             // Replacing the list works after Awake, because the callbacks read the member when
             // they are called.
             host->heard = heard;
             events.always.Add([&] { heard->push_back("last"); });
             events.always.Raise();
             heard->push_back("again:");
             events.always.Raise();
             Outcome outcome{events.always.Count(), events.whileEnabled.Count(), *heard};
             Engine::Object::FlushDestructions();
             return outcome;
         },
         // The raise under way still calls the destroyed host (its memory lasts until the
         // flush); the next one does not.
         {2, 0, Heard{"first", "OnDestroy", "always", "last", "again:", "first", "last"}}},
    };
}

class SubscriptionCase : public testing::TestWithParam<Case> {};

TEST_P(SubscriptionCase, LeavesTheEventsAsExpected) {
    EXPECT_EQ(GetParam().run(), GetParam().expected);
}

// The case name becomes part of the test name, so GoogleTest needs it to be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Subscription, SubscriptionCase, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(Subscription, MovedSubscriptionRemovesItsListenerOnce) {
    Engine::Event<> event;
    int calls = 0;
    Engine::Subscription first = event.Subscribe([&] { ++calls; });
    Engine::Subscription moved = std::move(first);
    first.Reset(); // owns nothing now
    EXPECT_EQ(event.Count(), 1u);
    EXPECT_FALSE(first.Owns());
    EXPECT_TRUE(moved.Owns());

    Engine::Subscription other = event.Subscribe([&] { calls += 10; });
    // Before this line the event has two listeners. The count falls to one, and the raise adds 1
    // and not 10, which shows which of them was dropped.
    other = std::move(moved); // drops its own listener, takes the moved one
    EXPECT_EQ(event.Count(), 1u);
    event.Raise();
    EXPECT_EQ(calls, 1);
    other.Reset();
    // A second reset must do nothing.
    other.Reset();
    EXPECT_EQ(event.Count(), 0u);
}

TEST(Subscription, OutlivesItsEvent) {
    Engine::Subscriptions list;
    auto event = std::make_unique<Engine::Event<int>>();
    list.Add(*event, [](int) {});
    Engine::Subscription single = event->Subscribe([](int) {});
    event.reset();
    EXPECT_FALSE(single.Owns());
    // With the event gone, Reset and Clear must work without reaching for it.
    single.Reset();
    list.Clear();
    EXPECT_TRUE(list.Empty());
}

} // namespace
