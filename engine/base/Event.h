#pragma once
// A multicast event. Subscribing and unsubscribing swap the listener list atomically
// (copy on write), and a raise walks the snapshot it started with, so listeners may add or
// remove listeners while it runs. A Subscription owns one listener and removes it when it
// goes; Subscriptions is a list of them. Lists live in the recycling pool, so an object that
// unsubscribes as it goes mid-play leaves its list copy for the next one to reuse.
#include "engine/base/RecyclingPool.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Engine {

using EventToken = std::uint64_t;

// A member function bound to an object, remembering its class and method names for the
// places that print a listener.
template <class... Args>
struct BoundMember {
    std::function<void(Args...)> call;
    const void* target = nullptr;
    std::uintptr_t methodId = 0;
    // The class as typed at the bind site, and its C++ type for a fuller name. The names are
    // the bind site's literals, so copying a listener copies no text.
    std::string_view className;
    const std::type_info* classType = nullptr;
    std::string_view methodName;
};

namespace detail {
EventToken NextEventToken();
} // namespace detail

template <auto Method, class T, class... Args>
BoundMember<Args...> BindMember(T* object, std::string_view className, std::string_view methodName) {
    BoundMember<Args...> bound;
    bound.call = [object](Args... args) { (object->*Method)(std::forward<Args>(args)...); };
    bound.target = object;
    // The address of a static of this instantiation identifies the member function.
    static const char tag = 0;
    bound.methodId = reinterpret_cast<std::uintptr_t>(&tag);
    bound.className = className;
    bound.classType = &typeid(T);
    bound.methodName = methodName;
    return bound;
}

// ENGINE_BIND(objectPointer, Class, Method): a BoundMember of Class::Method on the object.
// The argument types come from the event the result is given to.
#define ENGINE_BIND(object, Class, Method) ::Engine::MemberBinder<&Class::Method, Class>(object, #Class, #Method)

template <auto Method, class T>
struct MemberBinder {
    T* object;
    const char* className;
    const char* methodName;
    MemberBinder(T* o, const char* c, const char* m) : object(o), className(c), methodName(m) {}
    template <class... Args>
    operator BoundMember<Args...>() const {
        return BindMember<Method, T, Args...>(object, className, methodName);
    }
};

template <class... Args>
class Event;

// Owns one listener of one event and removes it when destroyed or reset. It holds the event's
// listener store weakly: when the event has gone first (a static event at exit, a component's
// own event), removal does nothing. Move-only; a moved-from subscription owns nothing.
class Subscription {
public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept { Take(other); }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            Take(other);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        auto remove = std::exchange(removeFrom, nullptr);
        if (auto live = store.lock(); live && remove) remove(live.get(), token);
        store.reset();
        token = 0;
    }
    // Whether it still owns a listener (the event may have dropped it since, by Clear).
    bool Owns() const { return removeFrom != nullptr && !store.expired(); }

private:
    template <class... Args>
    friend class Event;
    using Remover = void (*)(void* store, EventToken token);
    Subscription(std::weak_ptr<void> eventStore, Remover remover, EventToken listener)
        : store(std::move(eventStore)), removeFrom(remover), token(listener) {}
    void Take(Subscription& other) {
        store = std::move(other.store);
        removeFrom = std::exchange(other.removeFrom, nullptr);
        token = std::exchange(other.token, 0);
    }

    std::weak_ptr<void> store;
    Remover removeFrom = nullptr;
    EventToken token = 0;
};

// A handler that the copies of a listener list share, so that copying a list (at every
// subscription and removal) copies no captured state. Calling an empty one throws
// std::bad_function_call, as a std::function does.
template <class... Args>
class SharedHandler {
public:
    SharedHandler() = default;
    explicit SharedHandler(std::function<void(Args...)> handler) {
        if (handler) shared = RecyclingPool::MakeShared<std::function<void(Args...)>>(std::move(handler));
    }
    void operator()(Args... args) const {
        if (!shared) throw std::bad_function_call();
        (*shared)(std::forward<Args>(args)...);
    }
    explicit operator bool() const { return shared != nullptr; }

private:
    std::shared_ptr<const std::function<void(Args...)>> shared;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    struct Listener {
        EventToken token = 0;
        SharedHandler<Args...> call;
        const void* target = nullptr;
        std::uintptr_t methodId = 0;
        std::string_view className;
        const std::type_info* classType = nullptr;
        std::string_view methodName;
    };
    using ListenerList = std::vector<Listener, RecyclingPool::Allocator<Listener>>;

    Event() : store(std::make_shared<Store>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    EventToken Add(Handler handler) {
        Listener listener;
        listener.token = detail::NextEventToken();
        listener.call = SharedHandler<Args...>(std::move(handler));
        return Append(std::move(listener));
    }

    EventToken Add(BoundMember<Args...> bound) {
        Listener listener;
        listener.token = detail::NextEventToken();
        listener.call = SharedHandler<Args...>(std::move(bound.call));
        listener.target = bound.target;
        listener.methodId = bound.methodId;
        listener.className = bound.className;
        listener.classType = bound.classType;
        listener.methodName = bound.methodName;
        return Append(std::move(listener));
    }

    template <auto Method, class T>
    EventToken Add(const MemberBinder<Method, T>& binder) {
        return Add(static_cast<BoundMember<Args...>>(binder));
    }

    // Adds a listener (a handler or a bound member) owned by the returned subscription.
    template <class Callable>
    [[nodiscard]] Subscription Subscribe(Callable&& handler) {
        const EventToken token = Add(std::forward<Callable>(handler));
        return Subscription(store, &RemoveFromStore, token);
    }

    // Removes the listener with this token; false when there is none.
    bool Remove(EventToken token) { return RemoveToken(*store, token); }

    // Removes the last subscription of the same member on the same object.
    bool Remove(const BoundMember<Args...>& bound) {
        return RemoveLast([&](const Listener& l) { return l.target == bound.target && l.methodId == bound.methodId; });
    }

    template <auto Method, class T>
    bool Remove(const MemberBinder<Method, T>& binder) {
        return Remove(static_cast<BoundMember<Args...>>(binder));
    }

    void Clear() { store->listeners.store(std::make_shared<const ListenerList>()); }

    // Calls every listener of the snapshot taken now, in subscription order.
    void Raise(Args... args) const {
        auto snapshot = store->listeners.load();
        for (const auto& listener : *snapshot) listener.call(args...);
    }
    void operator()(Args... args) const { Raise(std::forward<Args>(args)...); }

    std::shared_ptr<const ListenerList> Snapshot() const { return store->listeners.load(); }
    std::size_t Count() const { return store->listeners.load()->size(); }
    bool Empty() const { return Count() == 0; }

private:
    // Apart from the event so that a subscription can outlive it.
    struct Store {
        std::atomic<std::shared_ptr<const ListenerList>> listeners{std::make_shared<const ListenerList>()};
    };

    static bool RemoveToken(Store& target, EventToken token) {
        return RemoveFirst(target, [token](const Listener& l) { return l.token == token; });
    }
    static void RemoveFromStore(void* target, EventToken token) { RemoveToken(*static_cast<Store*>(target), token); }

    EventToken Append(Listener listener) {
        EventToken token = listener.token;
        Update(*store, [&](ListenerList& list) {
            list.push_back(listener);
            return true;
        });
        return token;
    }

    template <class Pred>
    static bool RemoveFirst(Store& target, Pred pred) {
        return Update(target, [&](ListenerList& list) {
            for (auto it = list.begin(); it != list.end(); ++it)
                if (pred(*it)) { list.erase(it); return true; }
            return false;
        });
    }

    template <class Pred>
    bool RemoveLast(Pred pred) {
        return Update(*store, [&](ListenerList& list) {
            for (auto it = list.rbegin(); it != list.rend(); ++it)
                if (pred(*it)) { list.erase(std::next(it).base()); return true; }
            return false;
        });
    }

    // Compare-and-swap loop: copy, change, publish; retried when another writer won.
    template <class Change>
    static bool Update(Store& target, Change change) {
        auto current = target.listeners.load();
        while (true) {
            auto next = RecyclingPool::MakeShared<ListenerList>(*current);
            if (!change(*next)) return false;
            std::shared_ptr<const ListenerList> published = std::move(next);
            if (target.listeners.compare_exchange_weak(current, published)) return true;
        }
    }

    std::shared_ptr<Store> store;
};

// A list of subscriptions, removed together by Clear (and when the list goes), in the
// order they were added.
class Subscriptions {
public:
    Subscriptions() = default;
    Subscriptions(Subscriptions&&) noexcept = default;
    Subscriptions& operator=(Subscriptions&& other) noexcept {
        if (this != &other) {
            Clear();
            list = std::move(other.list);
        }
        return *this;
    }
    ~Subscriptions() { Clear(); }

    template <class... Args, class Callable>
    void Add(Event<Args...>& event, Callable&& handler) {
        list.push_back(event.Subscribe(std::forward<Callable>(handler)));
    }
    void Add(Subscription subscription) { list.push_back(std::move(subscription)); }

    void Clear() {
        // Taken out first: a removal must not meet a list that is being walked.
        std::vector<Subscription> ending = std::move(list);
        list.clear();
        for (Subscription& subscription : ending) subscription.Reset();
    }
    std::size_t Count() const { return list.size(); }
    bool Empty() const { return list.empty(); }

private:
    std::vector<Subscription> list;
};

} // namespace Engine
