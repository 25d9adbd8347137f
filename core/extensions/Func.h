#pragma once
// A parameterless function with a result, described like a Delegate for logs and text
// forms: the class and method it calls (empty for a plain function object) and its target.
#include "engine/base/Exceptions.h"

#include <concepts>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace Kestro::Skyrondel::Extensions {

template <class R>
class Func {
public:
    Func() = default;
    template <class F>
        requires(std::is_invocable_r_v<R, F&> && !std::is_same_v<std::remove_cvref_t<F>, Func>)
    Func(F function) : call(std::move(function)) {}

    // A member function on its object, named for descriptions.
    template <class T, class M>
        requires std::is_member_function_pointer_v<M>
    static Func Bind(T* object, M method, std::string className, std::string methodName) {
        Func made([object, method] { return std::invoke(method, object); });
        made.target = object;
        made.className = std::move(className);
        made.methodName = std::move(methodName);
        return made;
    }

    // Throws NullReferenceException for an empty function.
    R operator()() const {
        if (!call) throw Engine::NullReferenceException();
        return call();
    }
    explicit operator bool() const { return static_cast<bool>(call); }

    const std::string& ClassName() const { return className; }
    const std::string& MethodName() const { return methodName; }
    const void* Target() const { return target; }

private:
    std::function<R()> call;
    const void* target = nullptr;
    std::string className;
    std::string methodName;
};

} // namespace Kestro::Skyrondel::Extensions
