#pragma once
// Clips the graphics of its object and of everything below it to its rectangle (its
// upright bounds on screen when turned). Masks inside masks clip to where they overlap.
#include "engine/scene/Behaviour.h"

namespace Engine {

class RectMask2D : public Behaviour {
public:
    std::uint32_t WalkKinds() const override { return WalkKind::RectMask; }
};

} // namespace Engine
