/*
 * Settles in Awake which material and property id the derived Sample writes to, then leaves the
 * timing to BaseAnimator. The id and the material must both be in place before Awake ends, because
 * it finishes by calling Sample itself. UsesSharedMaterial records who owns the material and
 * decides what OnDestroy may destroy.
 */
#include "framework/materialanimations/MaterialAnimator.h"

#include "engine/base/Console.h"
#include "engine/base/Exceptions.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/MaterialFile.h"
#include "engine/render/Shader.h"
#include "engine/render/WorldRenderer.h"
#include "engine/scene/GameObject.h"

ENGINE_REFLECT(Kestro::Packages::MaterialAnimations::MaterialAnimator,
               "Kestro.Packages.MaterialAnimations.MaterialAnimator", Engine::ModuleNames::Framework) {
    using Kestro::Packages::MaterialAnimations::MaterialAnimator;
    type.Base<Kestro::Packages::MaterialAnimations::BaseAnimator>()
        .Property(
            "TheMaterial", [](const MaterialAnimator& a) { return a.TheMaterial ? a.TheMaterial->Name() : std::string(); },
            [](MaterialAnimator& a, std::string path) { a.TheMaterial = Engine::LoadSharedMaterial(path); });
}

namespace Kestro::Packages::MaterialAnimations {

void MaterialAnimator::Awake() {
    // The id is taken once, so changing Value after Awake does not redirect the writes.
    ValueHash = Engine::Shader::PropertyToID(Value);
    if (!TheMaterial) {
        auto* renderer = GetComponent<Engine::WorldRenderer>();
        if (!renderer)
            throw Engine::NullReferenceException("No material assigned to the material animator and '" +
                                                 GetGameObject()->Name() + "' has no renderer");
        TheMaterial = std::static_pointer_cast<Engine::Material>(renderer->GetMaterial().shared_from_this());
        // Cleared only after the renderer has supplied its material: if Awake throws above, the
        // flag stays true and OnDestroy does not try to destroy a null material.
        UsesSharedMaterial = false;
    }
    if (WritesValueProperty() && !TheMaterial->HasProperty(ValueHash))
        Engine::Console::Report(Engine::ConsoleSeverity::Warning,
                                "The material '" + TheMaterial->Name() + "' has no property '" + Value + "'", this);
    BaseAnimator::Awake();
    // This first write ignores CurrentTimer, even when StartRandom has just moved it; the next
    // Update writes the value that belongs to the timer.
    Sample(PlayInverse ? 1.0f : 0.0f);
}

void MaterialAnimator::Update() {
    if (TheMaterial) BaseAnimator::Update();
}

void MaterialAnimator::OnDestroy() {
    if (!UsesSharedMaterial) Engine::Object::Destroy(TheMaterial.get());
    BaseAnimator::OnDestroy();
}

} // namespace Kestro::Packages::MaterialAnimations
