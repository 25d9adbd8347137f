#pragma once
// A parameterless callable with the identity that listener lists and log lines need: the
// class and method it calls (empty for a plain function object), its target object, and an
// equality that finds the same listener again. A bound member equals another binding of the
// same member on the same object; a plain function object equals only its own copies.
#include "engine/base/Event.h"

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

namespace Kestro::Skyrondel::Extensions {

class Delegate {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}
    template <class F>
        requires(std::is_invocable_v<F&> && !std::is_same_v<std::remove_cvref_t<F>, Delegate> &&
                 !std::is_same_v<std::remove_cvref_t<F>, std::nullptr_t>)
    Delegate(F function) : call(WrapResult(std::move(function))), identity(NextIdentity()) {}
    Delegate(Engine::BoundMember<> bound);
    template <auto Method, class T>
    Delegate(const Engine::MemberBinder<Method, T>& binder) : Delegate(static_cast<Engine::BoundMember<>>(binder)) {}
    // A static function, named for descriptions: it has no target.
    static Delegate Static(void (*function)(), std::string className, std::string methodName);

    // Throws NullReferenceException for an empty delegate.
    void operator()() const;
    explicit operator bool() const { return static_cast<bool>(call); }

    const std::string& ClassName() const { return className; }
    const std::string& MethodName() const { return methodName; }
    const void* Target() const { return target; }

    friend bool operator==(const Delegate& a, const Delegate& b);

private:
    // A function's result is dropped, as for an action.
    template <class F>
    static std::function<void()> WrapResult(F function) {
        if constexpr (std::is_void_v<std::invoke_result_t<F&>>) return std::function<void()>(std::move(function));
        else return [function = std::move(function)]() mutable { (void)function(); };
    }
    static std::uintptr_t NextIdentity();

    std::function<void()> call;
    const void* target = nullptr;
    std::uintptr_t identity = 0; // the bound method, the static function, or a unique number
    enum class Kind : std::uint8_t { Plain, Member, Static } kind = Kind::Plain;
    std::string className;
    std::string methodName;
};

} // namespace Kestro::Skyrondel::Extensions
