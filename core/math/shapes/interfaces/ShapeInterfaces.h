#pragma once
// What a shape can answer: whether it holds a point, and whether it overlaps another shape.
// IOverlapable<> takes any boxed shape; IOverlapable<T> one kind of shape.
#include "engine/math/Vector2.h"
#include "engine/reflection/Box.h"

namespace Kestro::Skyrondel::Utility::Math::Shapes::Interfaces {

class IContaining {
public:
    virtual ~IContaining() = default;
    virtual bool Contains(Engine::Vector2 point) const = 0;
};

template <class T = void>
class IOverlapable {
public:
    virtual ~IOverlapable() = default;
    virtual bool Overlaps(const T& shape) const = 0;
};

template <>
class IOverlapable<void> {
public:
    virtual ~IOverlapable() = default;
    virtual bool Overlaps(const Engine::Box& shape) const = 0;
};

} // namespace Kestro::Skyrondel::Utility::Math::Shapes::Interfaces
