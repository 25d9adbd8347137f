/*
 * Turns the phase of the looping base into Euler angles between two values fixed in Start.
 */
#include "framework/animations/RotationAnimation.h"

namespace Kestro::Skyrondel::Utility::Animations {

void RotationAnimation::Start() {
    startRotation = TargetOrThrow().LocalEulerAngles();
    rotationMax = startRotation + rotationOffset;
}

void RotationAnimation::Update() {
    TargetOrThrow().SetLocalEulerAngles(startRotation + (rotationMax - startRotation) * Phase());
}

void RotationAnimation::End() {
    // The last step may overrun: at 1.05 of a 1 second swing the phase is already back at 0.95, so
    // the maximum is written outright.
    if (!AllowFullReverse() && !Loop()) TargetOrThrow().SetLocalEulerAngles(rotationMax);
}

} // namespace Kestro::Skyrondel::Utility::Animations
