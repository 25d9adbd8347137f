/*
 * Supplies the non-template helpers that the box conversions call for type names and error
 * reports.
 */
#include "engine/reflection/BoxTraits.h"

#include <cxxabi.h>

#include <cstdlib>

namespace Engine {

std::string DemangledName(std::type_index type) {
    int status = 0;
    char* plain = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // Falls back to the mangled name when demangling fails. The text is copied first because
    // __cxa_demangle returns a malloc buffer that is freed next.
    std::string result = status == 0 && plain ? plain : type.name();
    std::free(plain);
    return result;
}

void ThrowInvalidCast(const Box& from, const TypeInfo* to) {
    const TypeInfo* fromType = from.Type();
    throw InvalidCastException("Unable to cast object of type '" + (fromType ? fromType->FullName() : "null") +
                               "' to type '" + (to ? to->FullName() : "?") + "'.");
}

void ThrowParameterCountMismatch() {
    throw ArgumentException("Parameter count mismatch.");
}

} // namespace Engine
