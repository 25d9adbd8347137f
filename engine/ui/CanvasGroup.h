#pragma once
// Fades its object's graphics and everything below it: the alphas of nested groups multiply.
#include "engine/scene/Behaviour.h"

namespace Engine {

class CanvasGroup : public Behaviour {
public:
    float Alpha() const { return alpha; }
    // Clamped to 0..1.
    void SetAlpha(float value);

private:
    float alpha = 1;
};

} // namespace Engine
