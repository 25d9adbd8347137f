#pragma once
// Reading a shape back out of the box that the any-shape overlap tests take.
#include "engine/reflection/Box.h"
#include "engine/reflection/BoxTraits.h"
#include "engine/reflection/TypeInfo.h"

#include <optional>
#include <string>

namespace Kestro::Skyrondel::Utility::Math::Shapes {

template <class T>
std::optional<T> UnboxShape(const Engine::Box& box) {
    if (box.IsNull() || box.Type() != Engine::TypeOf<T>()) return std::nullopt;
    return box.As<T>();
}

inline std::string ShapeTypeName(const Engine::Box& box) { return box.Type() ? box.Type()->FullName() : ""; }

} // namespace Kestro::Skyrondel::Utility::Math::Shapes
