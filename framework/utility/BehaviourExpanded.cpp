/*
 * Fills a component's own component-typed members and subscribes its annotated methods by walking
 * its reflected type. Awake resolves the members before it registers the listeners, so a listener
 * that is called finds them already filled; OnDestroy takes the subscriptions off again. Both
 * walks start from the dynamic type, which is how members registered by a subclass take part. The
 * marker annotations are registered at the end, with the places where each may be used.
 */
#include "framework/utility/BehaviourExpanded.h"

#include "framework/attributes/ComponentAttributes.h"
#include "engine/reflection/BoxTraits.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"

namespace Kestro::Skyrondel::Utility {
namespace {

using Relation = BehaviourExpanded::ComponentRelation;

// Follows the object's component order, so the earliest match wins; a derived type counts as a
// match. Components already destroyed but still listed are passed over.
Engine::Component* FirstOn(const Engine::GameObject& object, const Engine::TypeInfo* type) {
    for (const auto& component : object.Components())
        if (!component->IsDestroyed() && type->IsInstanceOfType(component.get())) return component.get();
    return nullptr;
}

// Members typed as plain Component are left alone: every component would match, so the search
// would just return the first one it met.
bool FillsWithComponent(const Engine::MemberInfo& member) {
    const Engine::TypeInfo* type = member.ValueType();
    return member.CanWrite() && type && type->IsComponentType() && type != Engine::TypeOf<Engine::Component>();
}

} // namespace

void BehaviourExpanded::Awake() {
    FindComponents();
    RegisterEvents();
}

void BehaviourExpanded::OnDestroy() { UnregisterEvents(); }

void BehaviourExpanded::FindComponents() {
    const Engine::TypeInfo* type = Engine::DynamicTypeOf(*this);
    // The box shares ownership of this object, so it must already be held by a shared pointer; a
    // constructor is too early to call this.
    const Engine::Box self = Engine::Box::EngineObject(shared_from_this());
    auto fill = [&](const Engine::MemberInfo& member) {
        Engine::Component* found = GetComponent(member.ValueType(), member.Attributes());
        member.SetValue(self, found ? Engine::Box::EngineObject(found->shared_from_this()) : Engine::Box());
    };
    for (const Engine::FieldInfo* field : type->GetFields(FLAGS))
        if (FillsWithComponent(*field)) fill(*field);
    // Indexed properties are skipped because setting one needs index arguments, which fill does
    // not supply.
    for (const Engine::PropertyInfo* property : type->GetProperties(FLAGS))
        if (property->IndexParameters().empty() && FillsWithComponent(*property)) fill(*property);
}

Engine::Component* BehaviourExpanded::GetComponent(const Engine::TypeInfo* type,
                                                   const Engine::AttributeList& annotations) const {
    // Annotations add up: self and parent together give 1 | 4 = 5, which leaves descendants out. A
    // member without any of the three gets Any (7). Whatever the order of the annotations, the
    // search goes self, then child, then parent, and stops at the first hit.
    Relation relation = Relation::None;
    if (Engine::FindAttribute<Attributes::SelfComponentAttribute>(annotations)) relation = relation | Relation::Self;
    if (Engine::FindAttribute<Attributes::ChildComponentAttribute>(annotations)) relation = relation | Relation::Child;
    if (Engine::FindAttribute<Attributes::ParentComponentAttribute>(annotations)) relation = relation | Relation::Parent;
    if (relation == Relation::None) relation = Relation::Any;

    const Engine::GameObject* object = GetGameObject();
    if (!object) return nullptr;
    Engine::Component* found = nullptr;
    if (HasAny(relation, Relation::Self)) found = FirstOn(*object, type);
    if (!found && HasAny(relation, Relation::Child))
        object->WalkDepthFirst(false, [&](const Engine::GameObject& visited) {
            found = FirstOn(visited, type);
            // Returning false ends the walk, so a later object cannot overwrite the match.
            return found == nullptr;
        });
    // The climb starts at the object itself, not at its parent, so a member marked only as a
    // parent component can receive one from its own object.
    if (!found && HasAny(relation, Relation::Parent))
        for (const Engine::GameObject* current = object; current && !found; current = current->Parent())
            found = FirstOn(*current, type);
    return found;
}

// Pairs with UnregisterEvents: a second call without it in between would subscribe each annotated
// method again.
void BehaviourExpanded::RegisterEvents() {
    const Engine::TypeInfo* type = Engine::DynamicTypeOf(*this);
    const Engine::Box self = Engine::Box::EngineObject(shared_from_this());
    for (const Engine::MethodInfo* method : type->GetMethods(FLAGS)) {
        auto annotation = method->GetAttribute<Attributes::EventListenerAttribute>();
        if (!annotation) continue;
        Engine::EventToken token = annotation->AddListener(self, method);
        // The annotation is kept with the token because removal goes through the annotation's
        // RemoveListener.
        eventSubscriptions.push_back({annotation, token});
    }
}

// Clearing the list means a second call, such as OnDestroy after an explicit one, has nothing left
// to remove.
void BehaviourExpanded::UnregisterEvents() {
    for (const Subscription& subscription : eventSubscriptions) subscription.Remove();
    eventSubscriptions.clear();
}

} // namespace Kestro::Skyrondel::Utility

ENGINE_REFLECT(Kestro::Skyrondel::Utility::BehaviourExpanded, "Kestro.Skyrondel.Utility.BehaviourExpanded",
               Engine::ModuleNames::Framework) {
    type.Base<Engine::Behaviour>();
}

namespace Attributes = Kestro::Skyrondel::Utility::Attributes;

ENGINE_REFLECT(Attributes::SelfComponentAttribute, "Kestro.Skyrondel.Utility.Attributes.SelfComponentAttribute",
               Engine::ModuleNames::Framework) {
    // Restricted to fields and properties, the two kinds of member that FindComponents fills.
    type.Base<Engine::Attribute>().ClassAttribute<Engine::AttributeUsageAttribute>(
        Engine::AttributeTargets::Field | Engine::AttributeTargets::Property);
}
ENGINE_REFLECT(Attributes::ChildComponentAttribute, "Kestro.Skyrondel.Utility.Attributes.ChildComponentAttribute",
               Engine::ModuleNames::Framework) {
    type.Base<Engine::Attribute>().ClassAttribute<Engine::AttributeUsageAttribute>(
        Engine::AttributeTargets::Field | Engine::AttributeTargets::Property);
}
ENGINE_REFLECT(Attributes::ParentComponentAttribute, "Kestro.Skyrondel.Utility.Attributes.ParentComponentAttribute",
               Engine::ModuleNames::Framework) {
    type.Base<Engine::Attribute>().ClassAttribute<Engine::AttributeUsageAttribute>(
        Engine::AttributeTargets::Field | Engine::AttributeTargets::Property);
}
ENGINE_REFLECT(Attributes::EditorCallable, "Kestro.Skyrondel.Utility.Attributes.EditorCallable",
               Engine::ModuleNames::Framework) {
    type.Base<Engine::Attribute>().ClassAttribute<Engine::AttributeUsageAttribute>(Engine::AttributeTargets::All);
}
ENGINE_REFLECT(Attributes::ExposedProperty, "Kestro.Skyrondel.Utility.Attributes.ExposedProperty",
               Engine::ModuleNames::Framework) {
    type.Base<Engine::Attribute>().ClassAttribute<Engine::AttributeUsageAttribute>(Engine::AttributeTargets::All);
}
