#pragma once
// A colour on its way to a target over real (unscaled) seconds. It is read when drawn,
// so a fade needs no frame step and a paused game still shows buttons reacting.
#include "engine/render/Color.h"

namespace Engine {

class ColorFade {
public:
    // From the colour shown now to `target`; at once when seconds is 0 or less.
    void Start(Color target, float seconds);
    Color Now() const;
    Color Target() const { return to; }

private:
    Color from = Color::White();
    Color to = Color::White();
    double start = 0;
    float seconds = 0;
};

} // namespace Engine
