#pragma once
// Prepares a method named by text before its first call. All code here is compiled ahead
// of running, so preparing is only the look-up: it finds the instance method (the name's
// case ignored) and fails on the caller's thread as a late-bound call would; nothing else
// runs and no worker task is started.
#include <string>
#include <vector>

#include "engine/reflection/BoxTraits.h"
#include "engine/reflection/ReflectionFlags.h"
#include "engine/reflection/TypeInfo.h"

namespace Kestro::Skyrondel::Utility::Reflection {

class AsyncJit {
public:
    static constexpr Engine::BindingFlags FLAGS = Engine::BindingFlags::IgnoreCase | Engine::BindingFlags::Instance |
                                                  Engine::BindingFlags::Public | Engine::BindingFlags::NonPublic;

    // MissingMethodException when T has no such method, AmbiguousMatchException for overloads.
    template <class T>
    static void Jit(const std::string& methodName) {
        Jit(Engine::TypeOf<T>(), methodName);
    }
    // The same, then the generic method's registered instantiation for the type arguments:
    // ArgumentException for a wrong number of them, NotSupportedException for one that
    // was not registered.
    template <class T>
    static void JitGeneric(const std::string& methodName, const std::vector<const Engine::TypeInfo*>& genericParams) {
        JitGeneric(Engine::TypeOf<T>(), methodName, genericParams);
    }

    static const Engine::MethodInfo* Jit(const Engine::TypeInfo* type, const std::string& methodName);
    static const Engine::MethodInfo* JitGeneric(const Engine::TypeInfo* type, const std::string& methodName,
                                                const std::vector<const Engine::TypeInfo*>& genericParams);
};

} // namespace Kestro::Skyrondel::Utility::Reflection
