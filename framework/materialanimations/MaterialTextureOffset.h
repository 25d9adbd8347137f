#pragma once
// Scrolls a texture: Speed x the sample. With a Value it writes that vector property
// (Speed.x x s, Speed.y x s, 0, 0); with an empty Value, the main texture's offset.
#include "engine/math/Vector2.h"
#include "framework/materialanimations/MaterialAnimator.h"

namespace Kestro::Packages::MaterialAnimations {

class MaterialTextureOffset : public MaterialAnimator {
public:
    void Awake() override;
    void Sample(float sample) override;

    Engine::Vector2 Speed;

protected:
    bool WritesValueProperty() const override { return useCustomProperty; }

private:
    bool useCustomProperty = false;
};

} // namespace Kestro::Packages::MaterialAnimations
