#pragma once
// Writes the number property Value: StartValue + (EndValue - StartValue) x the sample, not
// clamped (a curve overshooting 1 overshoots EndValue).
#include "framework/materialanimations/MaterialAnimator.h"

namespace Kestro::Packages::MaterialAnimations {

class MaterialFloatAnimator : public MaterialAnimator {
public:
    void Sample(float sample) override;

    float StartValue = 0;
    float EndValue = 0;
};

} // namespace Kestro::Packages::MaterialAnimations
