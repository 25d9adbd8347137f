#pragma once
// Writes the colour property Value: the blend from StartValue to EndValue, the sample
// clamped to 0..1.
#include "engine/render/Color.h"
#include "framework/materialanimations/MaterialAnimator.h"

namespace Kestro::Packages::MaterialAnimations {

class MaterialColorAnimator : public MaterialAnimator {
public:
    void Sample(float sample) override;

    Engine::Color StartValue = Engine::Color::White();
    Engine::Color EndValue = Engine::Color::White();
};

} // namespace Kestro::Packages::MaterialAnimations
