#include "core/kestro/extensions/ComponentExtension.h"

#include "core/extensions/utility/ComponentExtension.h"
#include "engine/base/Exceptions.h"
#include "engine/reflection/BoxTraits.h"
#include "engine/reflection/TypeRegistry.h"

#include <typeindex>

namespace Kestro::Extensions {

std::vector<const Engine::FieldInfo*> ComponentExtension::GetAllFields(const Engine::TypeInfo* type) {
    std::vector<const Engine::FieldInfo*> fields;
    // Static fields are public fields too; copying one onto the new component changes nothing.
    const auto flags = Engine::BindingFlags::Instance | Engine::BindingFlags::Static | Engine::BindingFlags::Public |
                       Engine::BindingFlags::DeclaredOnly;
    for (const Engine::TypeInfo* current = type; current; current = current->BaseType())
        for (const Engine::FieldInfo* field : current->GetFields(flags)) fields.push_back(field);
    return fields;
}

Engine::Component* ComponentExtension::CopyComponentOfRuntimeType(const Engine::Component* source,
                                                                  Engine::GameObject* destination) {
    Kestro::Skyrondel::Utility::Extensions::ComponentExtension::ObjectOf(source);
    Kestro::Skyrondel::Utility::Extensions::ComponentExtension::Checked(destination);
    const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Find(std::type_index(typeid(*source)));
    if (!type || !type->IsRegistered() || !type->CanCreate())
        throw Engine::NotSupportedException("The component type '" + Engine::DemangledName(typeid(*source)) +
                                            "' is not registered and cannot be copied.");
    auto made = std::dynamic_pointer_cast<Engine::Component>(type->CreateInstance().As<std::shared_ptr<Engine::Object>>());
    Engine::Component* added = destination->AddComponent(made);
    Engine::Box from = Engine::Box::EngineObject(const_cast<Engine::Component*>(source)->shared_from_this());
    Engine::Box to = Engine::Box::EngineObject(made);
    for (const Engine::FieldInfo* field : GetAllFields(type))
        if (field->CanWrite()) field->SetValue(to, field->GetValue(from));
    return added;
}

} // namespace Kestro::Extensions
