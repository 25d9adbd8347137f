#pragma once
// Keeps a transform's world scale (x and y; z local 1) while it runs: it records the world
// scale at its start and, at the end of every frame, sets the local scale against the
// parent's world scale. It runs for a time, or while a condition holds; the final update
// applies the scale once more. A target that is gone is left alone; a target without a
// parent fails at its first update.
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "framework/animations/AnimationData.h"

#include <functional>

namespace Kestro::Skyrondel::Utility::Animations {

class GlobalScaleLock : public AnimationDataOf<Engine::Transform> {
public:
    explicit GlobalScaleLock(float time);
    explicit GlobalScaleLock(std::function<bool()> predicate);

    bool RunInLateUpdate() const override { return true; }
    void Start() override;
    void Update() override;
    bool CanContinue() const override;

private:
    std::function<bool()> continueCallback; // empty: the time decides
    Engine::Vector3 globalScale;
};

} // namespace Kestro::Skyrondel::Utility::Animations
