#pragma once
// A behaviour wired up from annotations on its own registered members. At creation every
// component-typed field and writable property (a Ref) is filled with a component found on
// the object, its descendants or its ancestors, as its annotations say (overwriting what
// the scene set, with null when none is found); then every method annotated with
// EventListenerAttribute is subscribed to its static event, until the component is
// destroyed. Subclasses register themselves with their members.
#include "framework/attributes/EventListenerAttribute.h"
#include "engine/base/FlagOperators.h"
#include "engine/reflection/Attribute.h"
#include "engine/reflection/ReflectionFlags.h"
#include "engine/reflection/TypeInfo.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kestro::Skyrondel::Utility {

class BehaviourExpanded : public Engine::Behaviour {
public:
    static constexpr Engine::BindingFlags FLAGS =
        Engine::BindingFlags::Instance | Engine::BindingFlags::Public | Engine::BindingFlags::NonPublic;

    enum class ComponentRelation : std::int32_t { None = 0, Self = 1, Child = 2, Parent = 4, Any = 7 };

    // One subscription of this component, known by the token its event returned.
    struct Subscription {
        std::shared_ptr<const Attributes::EventListenerAttribute> event;
        Engine::EventToken token = 0;
        void Remove() const { event->RemoveListener(token); }
    };

    // Subclasses that override it call this first.
    void Awake() override;
    void OnDestroy() override;

    void FindComponents();
    Engine::Component* GetComponent(const Engine::TypeInfo* type, const Engine::AttributeList& annotations) const;
    void RegisterEvents();
    void UnregisterEvents();

private:
    std::vector<Subscription> eventSubscriptions;
};

ENGINE_FLAG_OPERATORS(BehaviourExpanded::ComponentRelation)

} // namespace Kestro::Skyrondel::Utility
