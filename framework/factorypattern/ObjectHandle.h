#pragma once
// How factories and pools hold the objects they make: an engine object as a Ref (it reads
// null once the engine has destroyed it), anything else as a shared pointer.
#include "engine/base/Object.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <type_traits>

namespace Kestro::Skyrondel::Utility::FactoryPattern {

template <class T>
using ObjectHandle = std::conditional_t<std::is_base_of_v<Engine::Object, T>, Engine::Ref<T>, std::shared_ptr<T>>;

template <class T>
bool IsNullHandle(const Engine::Ref<T>& handle) {
    return handle.IsNullOrDestroyed();
}
template <class T>
bool IsNullHandle(const std::shared_ptr<T>& handle) {
    return handle == nullptr;
}

} // namespace Kestro::Skyrondel::Utility::FactoryPattern
