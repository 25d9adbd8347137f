#include "engine/base/Event.h"

#include <gtest/gtest.h>

namespace {

struct Counter {
    int hits = 0;
    void Hit(int by) { hits += by; }
    void Other(int) {}
};

TEST(Event, RaisesInSubscriptionOrderAndRemovesByToken) {
    Engine::Event<int> event;
    std::vector<int> order;
    auto first = event.Add([&](int v) { order.push_back(v * 1); });
    event.Add([&](int v) { order.push_back(v * 10); });
    event.Raise(2);
    EXPECT_EQ(order, (std::vector<int>{2, 20}));
    EXPECT_TRUE(event.Remove(first));
    EXPECT_FALSE(event.Remove(first));
    order.clear();
    event.Raise(3);
    EXPECT_EQ(order, (std::vector<int>{30}));
}

// Every subscription and removal copies the listener list; the handlers' captured state is
// shared by the copies, so a handler holding big or counted state is not copied again.
TEST(Event, ChangingTheListCopiesNoHandler) {
    struct Counted {
        int* copies;
        Counted(int* c) : copies(c) {}
        Counted(const Counted& other) : copies(other.copies) { ++*copies; }
        void operator()(int) const {}
    };
    Engine::Event<int> event;
    int copies = 0;
    event.Add(Counted(&copies));
    const int afterAdd = copies;
    for (int i = 0; i < 5; ++i) event.Remove(event.Add([](int) {}));
    EXPECT_EQ(copies, afterAdd);
    event.Raise(1);

    Engine::Event<int> empty;
    empty.Add(std::function<void(int)>());
    EXPECT_THROW(empty.Raise(1), std::bad_function_call);
}

TEST(Event, BoundMemberKnowsItsNamesAndRemovesBySameMember) {
    Engine::Event<int> event;
    Counter counter;
    event.Add(ENGINE_BIND(&counter, Counter, Hit));
    event.Add(ENGINE_BIND(&counter, Counter, Other));
    auto snapshot = event.Snapshot();
    EXPECT_EQ((*snapshot)[0].className, "Counter");
    EXPECT_EQ((*snapshot)[0].methodName, "Hit");
    event.Raise(4);
    EXPECT_EQ(counter.hits, 4);
    EXPECT_TRUE(event.Remove(ENGINE_BIND(&counter, Counter, Hit)));
    EXPECT_FALSE(event.Remove(ENGINE_BIND(&counter, Counter, Hit)));
    EXPECT_EQ(event.Count(), 1u);
}

TEST(Event, RaiseWalksTheSnapshotTakenAtItsStart) {
    Engine::Event<> event;
    int late = 0, removedCalls = 0;
    Engine::EventToken second = 0;
    event.Add([&] {
        event.Add([&] { ++late; });
        event.Remove(second);
    });
    second = event.Add([&] { ++removedCalls; });
    event.Raise();
    EXPECT_EQ(late, 0);         // added during the raise: not called by it
    EXPECT_EQ(removedCalls, 1); // removed during the raise: still called by it
    event.Raise();
    EXPECT_EQ(late, 1);
    EXPECT_EQ(removedCalls, 1);
}

} // namespace
