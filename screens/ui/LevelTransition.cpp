/*
 * Runs a fade in and a fade out on an overlay image, one after the other in a single routine. The
 * object is inactive between transitions: Awake hides it, Fade shows it and the routine's last
 * step hides it again.
 */
#include "screens/ui/LevelTransition.h"

#include "core/extensions/GraphicExtension.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"

using Kestro::Skyrondel::UI::LevelTransition;

ENGINE_REFLECT(LevelTransition, "Kestro.Skyrondel.UI.LevelTransition", Engine::ModuleNames::Game) {
    type.Base<Kestro::Skyrondel::Utility::Singletons::SingletonBehaviour<LevelTransition>>().Method(
        "Fade", &LevelTransition::Fade);
}

namespace Kestro::Skyrondel::UI {

using Extensions::GraphicExtension;

void LevelTransition::Awake() {
    SingletonBehaviour::Awake();
    image = GetComponent<Engine::Image>();
    GetGameObject()->SetActive(false);
}

void LevelTransition::Fade(float time) {
    // Comes before StartRoutine, since the routine runs on this object.
    GetGameObject()->SetActive(true);
    StartRoutine(Fading(this, time));
}

// The fades run on the image, which shares this object, so hiding it stops them too.
Engine::Routine LevelTransition::Fading(Engine::Ref<LevelTransition> self, float time) {
    // For a time of 2, this takes 0.5 and the fade out 1.5.
    if (auto* overlay = self->Image()) co_yield GraphicExtension::Fade(*overlay, 0.0f, 1.0f, 0.25f * time);
    // The object may have been destroyed during the wait, so the Ref is tested before each further
    // use.
    if (!self) co_return;
    if (auto* overlay = self->Image()) co_yield GraphicExtension::Fade(*overlay, 1.0f, 0.0f, 0.75f * time);
    if (self) self->GetGameObject()->SetActive(false);
}

} // namespace Kestro::Skyrondel::UI
