#pragma once
// A listener described for logs and text forms: "Class::Method on target", the target "NULL"
// for a static function. The class is the full name the reflection registry knows it by (as
// typed at the bind site for an unregistered class); the target's text is that name too, the
// default text form of an object.
#include "core/extensions/Delegate.h"
#include "core/extensions/Func.h"
#include "engine/base/Event.h"

#include <string>
#include <string_view>
#include <typeinfo>

namespace Kestro::Skyrondel::Utility::Extensions {

class MethodExtension {
public:
    static std::string ClassMethodName(const Kestro::Skyrondel::Extensions::Delegate& action);
    template <class R>
    static std::string ClassMethodName(const Kestro::Skyrondel::Extensions::Func<R>& function) {
        return Describe(function.ClassName(), function.MethodName(), function.Target() != nullptr);
    }
    // A listener of an Engine::Event.
    template <class Listener>
        requires requires(const Listener& l) { l.className; l.methodName; l.target; }
    static std::string ClassMethodName(const Listener& listener) {
        return Describe(DeclaringTypeName(listener.classType, listener.className), listener.methodName,
                        listener.target != nullptr);
    }
    // The registered full name of the C++ class, or the typed name when it is not registered.
    static std::string DeclaringTypeName(const std::type_info* type, std::string_view typedName);

private:
    static std::string Describe(std::string_view className, std::string_view methodName, bool hasTarget);
};

} // namespace Kestro::Skyrondel::Utility::Extensions
