#pragma once
// Raising an event's listeners: only when there is an event, one (or one group) per frame
// from a routine, or all at once on worker threads. The listener list is the one the event
// holds when the call is made; later subscriptions do not join that raise. Argument count
// and types are checked by the compiler.
#include "core/extensions/Delegate.h"
#include "core/parallelization/ParallelFor.h"
#include "engine/base/Event.h"
#include "engine/base/Exceptions.h"
#include "engine/routines/Routine.h"

#include <cstddef>
#include <type_traits>

namespace Kestro::Skyrondel::Extensions {

class EventExtension {
public:
    // Nothing for a null event or an empty delegate; otherwise every listener, in order.
    static void TryInvoke(const Engine::Event<>* event) {
        if (event) event->Raise();
    }
    static void TryInvoke(const Delegate& action) {
        if (action) action();
    }

    // One listener per step, then one frame's wait (or the given wait, the same one each
    // time); the step after the last wait ends the routine.
    template <class... Args>
    static Engine::Routine IterativeInvoke(const Engine::Event<Args...>& event, std::type_identity_t<Args>... args) {
        return InvokeWaiting(event.Snapshot(), Engine::YieldValue{nullptr}, args...);
    }
    template <class... Args>
    static Engine::Routine IterativeInvoke(const Engine::Event<Args...>& event, Engine::YieldValue wait,
                                           std::type_identity_t<Args>... args) {
        return InvokeWaiting(event.Snapshot(), std::move(wait), args...);
    }
    // Up to groupSize listeners per step, then one frame's wait; a list that runs out inside
    // a group ends the routine at once. groupSize below 1 throws ArgumentOutOfRangeException.
    template <class... Args>
    static Engine::Routine IterativeInvoke(const Engine::Event<Args...>& event, int groupSize,
                                           std::type_identity_t<Args>... args) {
        if (groupSize < 1)
            throw Engine::ArgumentOutOfRangeException(
                "Specified argument was out of the range of valid values. (Parameter 'groupSize')");
        return InvokeGroups(event.Snapshot(), static_cast<std::size_t>(groupSize), args...);
    }

    // Every listener at once on worker threads and this one; returns when all have run and
    // throws their failures together as an AggregateException. Listeners must not touch
    // engine objects.
    template <class... Args>
    static void ParallelInvoke(const Engine::Event<Args...>& event, std::type_identity_t<Args>... args) {
        auto listeners = event.Snapshot();
        Utility::Parallelization::ParallelFor::ForAll(listeners->size(),
                                                      [&](std::size_t i) { (*listeners)[i].call(args...); });
    }

private:
    template <class List, class... Args>
    static Engine::Routine InvokeWaiting(List listeners, Engine::YieldValue wait, Args... args) {
        for (const auto& listener : *listeners) {
            listener.call(args...);
            co_yield wait;
        }
    }
    template <class List, class... Args>
    static Engine::Routine InvokeGroups(List listeners, std::size_t groupSize, Args... args) {
        std::size_t next = 0;
        while (true) {
            for (std::size_t inGroup = 0; inGroup < groupSize; ++inGroup) {
                if (next == listeners->size()) co_return;
                (*listeners)[next++].call(args...);
            }
            co_yield nullptr;
        }
    }
};

} // namespace Kestro::Skyrondel::Extensions
