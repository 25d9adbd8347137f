#pragma once
// An animator that writes one property of a material. Without a material set in the scene
// it takes its renderer's own copy of the renderer's material, and destroys that copy with
// itself; a material set in the scene is shared and kept. At creation it writes the raw
// start value (the end value with PlayInverse), not passed through the curve.
#include "engine/render/Material.h"
#include "framework/materialanimations/BaseAnimator.h"

#include <cstdint>
#include <memory>

namespace Kestro::Packages::MaterialAnimations {

class MaterialAnimator : public BaseAnimator {
public:
    // Throws NullReferenceException when there is neither a material nor a renderer. A
    // Value that names no property of the material is written under its id all the same,
    // with one warning.
    void Awake() override;
    // Nothing to write to when creation failed (which was reported then).
    void Update() override;
    void OnDestroy() override;

    std::shared_ptr<Engine::Material> TheMaterial;
    bool UsesSharedMaterial = true;
    std::int32_t ValueHash = 0;

protected:
    // Whether Sample writes the property named Value (the warning is about it).
    virtual bool WritesValueProperty() const { return true; }
};

} // namespace Kestro::Packages::MaterialAnimations
