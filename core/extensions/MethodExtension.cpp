/*
 * Joins a listener's class name, method name and target into one line of text; the delegate,
 * function and event overloads all end in Describe.
 */
#include "core/extensions/MethodExtension.h"

#include "engine/reflection/TypeRegistry.h"

#include <typeindex>

namespace Kestro::Skyrondel::Utility::Extensions {

std::string MethodExtension::ClassMethodName(const Kestro::Skyrondel::Extensions::Delegate& action) {
    return Describe(action.ClassName(), action.MethodName(), action.Target() != nullptr);
}

std::string MethodExtension::DeclaringTypeName(const std::type_info* type, std::string_view typedName) {
    // Without type information there is nothing to look up, so the typed name stands.
    if (!type) return std::string(typedName);
    const Engine::TypeInfo* registered = Engine::TypeRegistry::Instance().Find(std::type_index(*type));
    return registered ? registered->FullName() : std::string(typedName);
}

std::string MethodExtension::Describe(std::string_view className, std::string_view methodName, bool hasTarget) {
    std::string text(className);
    text += "::";
    text += methodName;
    text += " on ";
    // The target shows only as its class name: "Door::Open on Door", or "Door::Open on NULL"
    // without one.
    text += hasTarget ? std::string(className) : std::string("NULL");
    return text;
}

} // namespace Kestro::Skyrondel::Utility::Extensions
