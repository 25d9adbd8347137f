#pragma once
// Passes the pointer and drag notifications it receives on to another object, as if that
// object had been touched: every enabled handler of the kind on the receiver gets the same
// event data, in component order. Clicks are not passed on. A forwarder reached again while
// it forwards (aimed at itself, or at a forwarder aimed back) passes nothing on the second
// time, so a loop of forwarders ends.
#include "engine/base/FlagOperators.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"

#include <cstdint>

namespace Kestro::Skyrondel::Utility::UI {

class UiEventForwarder : public Engine::Behaviour,
                         public Engine::IPointerDownHandler,
                         public Engine::IPointerUpHandler,
                         public Engine::IBeginDragHandler,
                         public Engine::IDragHandler,
                         public Engine::IEndDragHandler {
public:
    // Only UiPointer and UiDrag are acted on.
    enum class ForwardGroup : std::int32_t {
        None = 0,
        Behaviour = 1,
        Collision = 2,
        Trigger = 4,
        UiPointer = 8,
        UiDrag = 16,
        All = 31,
    };

    void OnPointerDown(Engine::UiEventData& data) override;
    void OnPointerUp(Engine::UiEventData& data) override;
    void OnBeginDrag(Engine::UiEventData& data) override;
    void OnDrag(Engine::UiEventData& data) override;
    void OnEndDrag(Engine::UiEventData& data) override;

    ForwardGroup forwardGroup = ForwardGroup::All;
    Engine::Ref<Engine::GameObject> receiver;

private:
    template <class Handler>
    void Forward(ForwardGroup group, Engine::UiEventData& data, void (Handler::*operation)(Engine::UiEventData&));

    bool forwarding = false;
};

ENGINE_FLAG_OPERATORS(UiEventForwarder::ForwardGroup)

} // namespace Kestro::Skyrondel::Utility::UI
