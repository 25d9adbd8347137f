/*
 * Relays pointer and drag events to a receiver object. Each handler goes through the one Forward
 * template, naming the group its event belongs to and the interface method to call on the
 * receiver. Forward drops the event if forwardGroup lacks that group or if this component is
 * already forwarding.
 */
#include "framework/ui/UiEventForwarder.h"

#include "engine/reflection/FlagsAttribute.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/ExecuteEvents.h"

ENGINE_REFLECT(Kestro::Skyrondel::Utility::UI::UiEventForwarder::ForwardGroup,
               "Kestro.Skyrondel.Utility.UI.UiEventForwarder+ForwardGroup", Engine::ModuleNames::Framework) {
    using Group = Kestro::Skyrondel::Utility::UI::UiEventForwarder::ForwardGroup;
    type.Value("None", Group::None)
        .Value("Behaviour", Group::Behaviour)
        .Value("Collision", Group::Collision)
        .Value("Trigger", Group::Trigger)
        .Value("UiPointer", Group::UiPointer)
        .Value("UiDrag", Group::UiDrag)
        .Value("All", Group::All)
        .ClassAttribute<Engine::FlagsAttribute>();
}

ENGINE_REFLECT(Kestro::Skyrondel::Utility::UI::UiEventForwarder, "Kestro.Skyrondel.Utility.UI.UiEventForwarder",
               Engine::ModuleNames::Framework) {
    using Kestro::Skyrondel::Utility::UI::UiEventForwarder;
    type.Base<Engine::Behaviour>()
        .Field("forwardGroup", &UiEventForwarder::forwardGroup)
        .Field("receiver", &UiEventForwarder::receiver);
}

namespace Kestro::Skyrondel::Utility::UI {

// Handler is deduced from the method pointer. The template is private and used only by the
// handlers below, so its body can stay out of the header.
template <class Handler>
void UiEventForwarder::Forward(ForwardGroup group, Engine::UiEventData& data,
                               void (Handler::*operation)(Engine::UiEventData&)) {
    // One flag covers all groups, so a drag event arriving during a forwarded press is dropped
    // too. With forwardGroup at UiPointer (8), presses and releases pass and drags (16) stop,
    // since the two values share no bit.
    if (forwarding || !HasAny(forwardGroup, group)) return;
    forwarding = true;
    Engine::ExecuteEvents::Execute(receiver.Get(), data, operation);
    forwarding = false;
}

void UiEventForwarder::OnPointerDown(Engine::UiEventData& data) {
    Forward(ForwardGroup::UiPointer, data, &Engine::IPointerDownHandler::OnPointerDown);
}
void UiEventForwarder::OnPointerUp(Engine::UiEventData& data) {
    Forward(ForwardGroup::UiPointer, data, &Engine::IPointerUpHandler::OnPointerUp);
}
void UiEventForwarder::OnBeginDrag(Engine::UiEventData& data) {
    Forward(ForwardGroup::UiDrag, data, &Engine::IBeginDragHandler::OnBeginDrag);
}
void UiEventForwarder::OnDrag(Engine::UiEventData& data) { Forward(ForwardGroup::UiDrag, data, &Engine::IDragHandler::OnDrag); }
void UiEventForwarder::OnEndDrag(Engine::UiEventData& data) {
    Forward(ForwardGroup::UiDrag, data, &Engine::IEndDragHandler::OnEndDrag);
}

} // namespace Kestro::Skyrondel::Utility::UI
