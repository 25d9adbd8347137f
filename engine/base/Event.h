#pragma once
// A multicast event. Subscribing and unsubscribing swap the listener list atomically
// (copy on write), and a raise walks the snapshot it started with, so listeners may add or
// remove listeners while it runs.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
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
    // The class as typed at the bind site, and its C++ type for a fuller name.
    std::string className;
    const std::type_info* classType = nullptr;
    std::string methodName;
};

namespace detail {
EventToken NextEventToken();
} // namespace detail

template <auto Method, class T, class... Args>
BoundMember<Args...> BindMember(T* object, std::string className, std::string methodName) {
    BoundMember<Args...> bound;
    bound.call = [object](Args... args) { (object->*Method)(std::forward<Args>(args)...); };
    bound.target = object;
    // The address of a static of this instantiation identifies the member function.
    static const char tag = 0;
    bound.methodId = reinterpret_cast<std::uintptr_t>(&tag);
    bound.className = std::move(className);
    bound.classType = &typeid(T);
    bound.methodName = std::move(methodName);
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
class Event {
public:
    using Handler = std::function<void(Args...)>;

    struct Listener {
        EventToken token = 0;
        Handler call;
        const void* target = nullptr;
        std::uintptr_t methodId = 0;
        std::string className;
        const std::type_info* classType = nullptr;
        std::string methodName;
    };
    using ListenerList = std::vector<Listener>;

    Event() : listeners(std::make_shared<const ListenerList>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    EventToken Add(Handler handler) {
        Listener listener;
        listener.token = detail::NextEventToken();
        listener.call = std::move(handler);
        return Append(std::move(listener));
    }

    EventToken Add(BoundMember<Args...> bound) {
        Listener listener;
        listener.token = detail::NextEventToken();
        listener.call = std::move(bound.call);
        listener.target = bound.target;
        listener.methodId = bound.methodId;
        listener.className = std::move(bound.className);
        listener.classType = bound.classType;
        listener.methodName = std::move(bound.methodName);
        return Append(std::move(listener));
    }

    template <auto Method, class T>
    EventToken Add(const MemberBinder<Method, T>& binder) {
        return Add(static_cast<BoundMember<Args...>>(binder));
    }

    // Removes the listener with this token; false when there is none.
    bool Remove(EventToken token) {
        return RemoveFirst([token](const Listener& l) { return l.token == token; });
    }

    // Removes the last subscription of the same member on the same object.
    bool Remove(const BoundMember<Args...>& bound) {
        return RemoveLast([&](const Listener& l) { return l.target == bound.target && l.methodId == bound.methodId; });
    }

    template <auto Method, class T>
    bool Remove(const MemberBinder<Method, T>& binder) {
        return Remove(static_cast<BoundMember<Args...>>(binder));
    }

    void Clear() { listeners.store(std::make_shared<const ListenerList>()); }

    // Calls every listener of the snapshot taken now, in subscription order.
    void Raise(Args... args) const {
        auto snapshot = listeners.load();
        for (const auto& listener : *snapshot) listener.call(args...);
    }
    void operator()(Args... args) const { Raise(std::forward<Args>(args)...); }

    std::shared_ptr<const ListenerList> Snapshot() const { return listeners.load(); }
    std::size_t Count() const { return listeners.load()->size(); }
    bool Empty() const { return Count() == 0; }

private:
    EventToken Append(Listener listener) {
        EventToken token = listener.token;
        Update([&](ListenerList& list) {
            list.push_back(listener);
            return true;
        });
        return token;
    }

    template <class Pred>
    bool RemoveFirst(Pred pred) {
        return Update([&](ListenerList& list) {
            for (auto it = list.begin(); it != list.end(); ++it)
                if (pred(*it)) { list.erase(it); return true; }
            return false;
        });
    }

    template <class Pred>
    bool RemoveLast(Pred pred) {
        return Update([&](ListenerList& list) {
            for (auto it = list.rbegin(); it != list.rend(); ++it)
                if (pred(*it)) { list.erase(std::next(it).base()); return true; }
            return false;
        });
    }

    // Compare-and-swap loop: copy, change, publish; retried when another writer won.
    template <class Change>
    bool Update(Change change) {
        auto current = listeners.load();
        while (true) {
            auto next = std::make_shared<ListenerList>(*current);
            if (!change(*next)) return false;
            std::shared_ptr<const ListenerList> published = std::move(next);
            if (listeners.compare_exchange_weak(current, published)) return true;
        }
    }

    std::atomic<std::shared_ptr<const ListenerList>> listeners;
};

} // namespace Engine
