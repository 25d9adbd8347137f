#pragma once
// Whether T is a component type, for the registry's component flag. The registry cannot
// include the scene model; engine/scene/Component.h specialises this for every class
// derived from Component, and a component type is complete only where that header is seen,
// so every translation unit gets the same answer.
#include <type_traits>

namespace Engine {

template <class T, class = void>
struct IsComponentKind : std::false_type {};

} // namespace Engine
