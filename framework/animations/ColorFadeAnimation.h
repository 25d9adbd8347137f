#pragma once
// Fades a UI graphic's colour through Colors as the phase goes from 0 to 1: phases below
// 1 blend between neighbouring colours (negative ones show the first), 1 and above show
// the last. One colour shows that colour; no colours fail at the first update.
#include "engine/render/Color.h"
#include "engine/ui/Graphic.h"
#include "framework/animations/LoopingAnimation.h"

#include <vector>

namespace Kestro::Skyrondel::Utility::Animations {

class ColorFadeAnimation : public LoopingAnimation<Engine::Graphic> {
public:
    const std::vector<Engine::Color>& Colors() const { return colors; }
    void SetColors(std::vector<Engine::Color> value) { colors = std::move(value); }

    // The colour at a phase. Throws IndexOutOfRangeException without colours.
    Engine::Color ColorAt(float phase) const;
    void Update() override;

private:
    std::vector<Engine::Color> colors;
};

} // namespace Kestro::Skyrondel::Utility::Animations
