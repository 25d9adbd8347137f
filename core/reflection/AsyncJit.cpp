/*
 * Looks methods up by name in a type's reflection data and turns a null result into an exception,
 * so a caller gets a descriptor or a throw.
 */
#include "core/reflection/AsyncJit.h"

#include "engine/reflection/ReflectionExceptions.h"

namespace Kestro::Skyrondel::Utility::Reflection {

const Engine::MethodInfo* AsyncJit::Jit(const Engine::TypeInfo* type, const std::string& methodName) {
    const Engine::MethodInfo* method = type->GetMethod(methodName, FLAGS);
    if (!method) throw Engine::MissingMethodException("Method not found: '" + type->FullName() + "." + methodName + "'.");
    return method;
}

const Engine::MethodInfo* AsyncJit::JitGeneric(const Engine::TypeInfo* type, const std::string& methodName,
                                               const std::vector<const Engine::TypeInfo*>& genericParams) {
    // Jit throws for an unknown name, so its result can be dereferenced without a check.
    return Jit(type, methodName)->MakeGenericMethod(genericParams);
}

} // namespace Kestro::Skyrondel::Utility::Reflection
