/*
 * Finds the registered type of an attribute object from its dynamic type, and registers the two
 * attribute classes that the others build on.
 */
#include "engine/reflection/Attribute.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

namespace Engine {

const TypeInfo* Attribute::Type() const {
    // Attribute is polymorphic, so typeid gives the derived class even when called through a base
    // reference.
    return TypeRegistry::Instance().Find(typeid(*this));
}

std::string Attribute::TypeName() const {
    const TypeInfo* type = Type();
    // An unregistered attribute class still gets a readable name.
    return type ? type->FullName() : DemangledName(typeid(*this));
}

} // namespace Engine

ENGINE_REFLECT(Engine::Attribute, "Engine.Attribute", Engine::ModuleNames::Engine) {
    type.ClassAttribute<Engine::AttributeUsageAttribute>(Engine::AttributeTargets::All, false, true);
}

ENGINE_REFLECT(Engine::AttributeUsageAttribute, "Engine.AttributeUsageAttribute", Engine::ModuleNames::Engine) {
    using Engine::AttributeUsageAttribute;
    // The usage attribute describes itself too: classes only, once per class, inherited.
    type.Base<Engine::Attribute>()
        .Sealed()
        .ClassAttribute<AttributeUsageAttribute>(Engine::AttributeTargets::Class, false, true)
        .Field("ValidOn", &AttributeUsageAttribute::ValidOn)
        .Field("AllowMultiple", &AttributeUsageAttribute::AllowMultiple)
        .Field("Inherited", &AttributeUsageAttribute::Inherited);
}
