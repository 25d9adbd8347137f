/*
 * Connects a method to a static event through reflection. AddListener finds the event, checks the
 * signature and wraps the method in a handler; the token it returns is what RemoveListener needs
 * to take that handler off again. Both go through Event, so both fail if the event cannot be
 * found.
 */
#include "framework/attributes/EventListenerAttribute.h"

#include "engine/base/Exceptions.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

#include <memory>
#include <vector>

namespace Kestro::Skyrondel::Utility::Attributes {

const Engine::EventInfo* EventListenerAttribute::Event() const {
    const Engine::EventInfo* event = eventManager ? eventManager->GetEvent(eventName, FLAGS) : nullptr;
    if (!event || !event->IsMulticast()) throw Engine::Exception("oof");
    return event;
}

Engine::EventToken EventListenerAttribute::AddListener(const Engine::Box& obj, const Engine::MethodInfo* method) const {
    const Engine::EventInfo* event = Event();
    // The parameter types must be equal, not merely convertible, since the handler passes the
    // event's arguments on unchanged. The return type is not compared.
    if (method->IsGenericMethodDefinition() || method->ParameterTypes() != event->ParameterTypes())
        throw Engine::ArgumentException(
            "Cannot bind to the target method because its signature is not compatible with that of the delegate type.");
    Engine::EventInfo::Handler handler;
    if (obj.GetKind() == Engine::Box::Kind::EngineObject) {
        // A strong pointer here would let the subscription keep the object alive.
        std::weak_ptr<Engine::Object> target = obj.Get<std::shared_ptr<Engine::Object>>();
        handler = [target, method](std::span<const Engine::Box> arguments) {
            std::shared_ptr<Engine::Object> alive = target.lock();
            // An object can be destroyed while something still holds a pointer to it, so a
            // successful lock is not enough.
            if (alive && !alive->IsDestroyed()) method->Invoke(Engine::Box::EngineObject(alive), arguments);
        };
    } else {
        // Other values have no such lifetime check; the handler keeps its own copy of the box.
        handler = [obj, method](std::span<const Engine::Box> arguments) { method->Invoke(obj, arguments); };
    }
    // The empty box stands for the instance, which a static event does not have.
    return event->AddHandler(Engine::Box(), std::move(handler));
}

void EventListenerAttribute::RemoveListener(Engine::EventToken token) const {
    Event()->RemoveHandler(Engine::Box(), token);
}

} // namespace Kestro::Skyrondel::Utility::Attributes

namespace Attributes = Kestro::Skyrondel::Utility::Attributes;

ENGINE_REFLECT(Attributes::EventListenerAttribute, "Kestro.Skyrondel.Utility.Attributes.EventListenerAttribute",
               Engine::ModuleNames::Framework) {
    type.Base<Engine::Attribute>().ClassAttribute<Engine::AttributeUsageAttribute>(Engine::AttributeTargets::Method);
}
