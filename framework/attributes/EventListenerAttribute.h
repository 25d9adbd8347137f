#pragma once
// On a method of a BehaviourExpanded: subscribe it to a named static event of a named class.
// The event is looked up each time the annotation is used (the class may register after the
// annotation was made): a name the class does not declare as a multicast event fails with
// "oof". Each subscription is known by the token it returned, so components of one class
// never remove each other's handlers.
#include "engine/base/Event.h"
#include "engine/reflection/Attribute.h"
#include "engine/reflection/Box.h"
#include "engine/reflection/MemberInfo.h"
#include "engine/reflection/ReflectionFlags.h"

#include <string>

namespace Kestro::Skyrondel::Utility::Attributes {

class EventListenerAttribute : public Engine::Attribute {
public:
    static constexpr Engine::BindingFlags FLAGS =
        Engine::BindingFlags::Instance | Engine::BindingFlags::Static | Engine::BindingFlags::Public;

    EventListenerAttribute(const Engine::TypeInfo* eventManager, std::string eventName)
        : eventManager(eventManager), eventName(std::move(eventName)) {}

    const Engine::EventInfo* Event() const;
    // Subscribes a handler that calls the method on obj; ArgumentException when the method's
    // parameters do not fit the event's. An engine object is held weakly: once it is gone
    // the handler does nothing.
    Engine::EventToken AddListener(const Engine::Box& obj, const Engine::MethodInfo* method) const;
    void RemoveListener(Engine::EventToken token) const;

private:
    const Engine::TypeInfo* eventManager;
    std::string eventName;
};

} // namespace Kestro::Skyrondel::Utility::Attributes
