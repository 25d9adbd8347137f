/*
 * Resolves components to their objects, refusing null, and finds components by run-time type.
 */
#include "core/extensions/utility/ComponentExtension.h"

#include "engine/reflection/TypeRegistry.h"

#include <typeindex>

namespace Kestro::Skyrondel::Utility::Extensions {
namespace {
[[noreturn]] void ThrowNullSource() {
    throw Engine::NullReferenceException("Object reference not set to an instance of an object.");
}
} // namespace

const Engine::GameObject* ComponentExtension::ObjectOf(const Engine::Component* source) {
    if (!source) ThrowNullSource();
    // A component that has no object throws just as a null component does.
    return Checked(source->GetGameObject());
}

const Engine::GameObject* ComponentExtension::Checked(const Engine::GameObject* source) {
    if (!source) ThrowNullSource();
    return source;
}

bool ComponentExtension::HasComponent(const Engine::GameObject* source, const Engine::TypeInfo* type) {
    // Tested before the source, so a null type gives false even with a null source.
    if (!type) return false;
    for (const auto& component : Checked(source)->Components()) {
        // Dereferencing makes typeid yield the component's dynamic type; a class without a
        // registry entry is skipped.
        const Engine::TypeInfo* own = Engine::TypeRegistry::Instance().Find(std::type_index(typeid(*component)));
        if (own && own->IsAssignableTo(type)) return true;
    }
    return false;
}

} // namespace Kestro::Skyrondel::Utility::Extensions
