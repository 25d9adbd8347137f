/*
 * Supplies the final step of three material animators: each Sample turns the shaped number into a
 * colour, a float or a texture offset and writes it to TheMaterial. They rely on
 * MaterialAnimator::Awake having set TheMaterial and ValueHash, and Sample is first called from
 * inside that Awake, so whatever a Sample reads must be ready earlier.
 */
#include "framework/materialanimations/MaterialColorAnimator.h"
#include "framework/materialanimations/MaterialFloatAnimator.h"
#include "framework/materialanimations/MaterialTextureOffset.h"

#include "engine/math/Vector4.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

ENGINE_REFLECT(Kestro::Packages::MaterialAnimations::MaterialColorAnimator,
               "Kestro.Packages.MaterialAnimations.MaterialColorAnimator", Engine::ModuleNames::Framework) {
    using Kestro::Packages::MaterialAnimations::MaterialColorAnimator;
    type.Base<Kestro::Packages::MaterialAnimations::MaterialAnimator>()
        .Field("StartValue", &MaterialColorAnimator::StartValue)
        .Field("EndValue", &MaterialColorAnimator::EndValue);
}

ENGINE_REFLECT(Kestro::Packages::MaterialAnimations::MaterialFloatAnimator,
               "Kestro.Packages.MaterialAnimations.MaterialFloatAnimator", Engine::ModuleNames::Framework) {
    using Kestro::Packages::MaterialAnimations::MaterialFloatAnimator;
    type.Base<Kestro::Packages::MaterialAnimations::MaterialAnimator>()
        .Field("StartValue", &MaterialFloatAnimator::StartValue)
        .Field("EndValue", &MaterialFloatAnimator::EndValue);
}

ENGINE_REFLECT(Kestro::Packages::MaterialAnimations::MaterialTextureOffset,
               "Kestro.Packages.MaterialAnimations.MaterialTextureOffset", Engine::ModuleNames::Framework) {
    using Kestro::Packages::MaterialAnimations::MaterialTextureOffset;
    type.Base<Kestro::Packages::MaterialAnimations::MaterialAnimator>().Field("Speed", &MaterialTextureOffset::Speed);
}

namespace Kestro::Packages::MaterialAnimations {

void MaterialColorAnimator::Sample(float sample) {
    TheMaterial->SetColor(ValueHash, Engine::Color::Lerp(StartValue, EndValue, sample));
}

void MaterialFloatAnimator::Sample(float sample) {
    // With StartValue 2 and EndValue 6, a sample of 0.25 writes 3, and an overshooting sample of
    // 1.25 writes 7.
    TheMaterial->SetFloat(ValueHash, StartValue + (EndValue - StartValue) * sample);
}

void MaterialTextureOffset::Awake() {
    // Must come before the base Awake, which reads this flag through WritesValueProperty and again
    // in its first Sample. Set afterwards, it would still be false there: the missing-property
    // check would be skipped and the first write would go to the main texture's offset.
    useCustomProperty = !Value.empty();
    MaterialAnimator::Awake();
}

void MaterialTextureOffset::Sample(float sample) {
    // The offset is proportional to the sample and does not accumulate over frames: Speed (0.5, 0)
    // at sample 0.5 writes 0.25 in x, and a sample back at 0 returns the texture to offset 0.
    if (useCustomProperty) TheMaterial->SetVector(ValueHash, Engine::Vector4(Speed.x * sample, Speed.y * sample, 0, 0));
    else TheMaterial->SetMainTextureOffset(Speed * sample);
}

} // namespace Kestro::Packages::MaterialAnimations
