/*
 * std::function cannot be compared, so each delegate carries a kind, an identity number and a
 * target beside its callable, and equality looks at those. Copies keep the number they were made
 * with.
 */
#include "core/extensions/Delegate.h"

#include "core/extensions/MethodExtension.h"
#include "engine/base/Exceptions.h"

#include <atomic>

namespace Kestro::Skyrondel::Extensions {

Delegate::Delegate(Engine::BoundMember<> bound)
    : call(std::move(bound.call)), target(bound.target), identity(bound.methodId), kind(Kind::Member),
      className(Utility::Extensions::MethodExtension::DeclaringTypeName(bound.classType, bound.className)), methodName(bound.methodName) {}

Delegate Delegate::Static(void (*function)(), std::string className, std::string methodName) {
    Delegate made;
    made.call = function;
    // The function's address is the identity, so two delegates made from the same function are
    // equal.
    made.identity = reinterpret_cast<std::uintptr_t>(function);
    made.kind = Kind::Static;
    made.className = std::move(className);
    made.methodName = std::move(methodName);
    return made;
}

void Delegate::operator()() const {
    if (!call) throw Engine::NullReferenceException("Object reference not set to an instance of an object.");
    call();
}

bool operator==(const Delegate& a, const Delegate& b) {
    // Two empty delegates are equal; an empty one never equals a filled one.
    if (!a.call || !b.call) return !a.call && !b.call;
    // The kind is compared too, because a counter value and a function address are both plain
    // numbers and could coincide.
    return a.kind == b.kind && a.identity == b.identity && a.target == b.target;
}

std::uintptr_t Delegate::NextIdentity() {
    // Atomic, so delegates made on different threads still get different numbers.
    static std::atomic<std::uintptr_t> next{1};
    return next.fetch_add(1);
}

} // namespace Kestro::Skyrondel::Extensions
