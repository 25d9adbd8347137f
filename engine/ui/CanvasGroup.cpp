/*
 * Registers CanvasGroup and RectMask2D for reflection and holds the group code that is more than
 * an accessor: the alpha clamp and the upward walk that decides whether widgets may be used.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectMask2D.h"

#include <algorithm>
#include <cmath>

ENGINE_REFLECT(Engine::CanvasGroup, "Engine.CanvasGroup", Engine::ModuleNames::Engine) {
    type.Base<Engine::Behaviour>()
        .Property("alpha", &Engine::CanvasGroup::Alpha, &Engine::CanvasGroup::SetAlpha)
        .Property("interactable", &Engine::CanvasGroup::Interactable, &Engine::CanvasGroup::SetInteractable)
        .Property("blocksRaycasts", &Engine::CanvasGroup::BlocksRaycasts, &Engine::CanvasGroup::SetBlocksRaycasts)
        .Property("ignoreParentGroups", &Engine::CanvasGroup::IgnoreParentGroups,
                  &Engine::CanvasGroup::SetIgnoreParentGroups);
}

ENGINE_REFLECT(Engine::RectMask2D, "Engine.RectMask2D", Engine::ModuleNames::Engine) {
    type.Base<Engine::Behaviour>();
}

namespace Engine {

// NaN is caught first because comparisons with it are false, so the clamp would pass it on.
void CanvasGroup::SetAlpha(float value) { alpha = std::isnan(value) ? 0 : std::clamp(value, 0.0f, 1.0f); }

bool CanvasGroup::AllowInteraction(const GameObject& object) {
    for (const GameObject* at = &object; at; at = at->Parent()) {
        bool ignoreAbove = false;
        for (const auto& component : at->Components()) {
            auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            // A disabled group neither blocks interaction nor ends the walk.
            if (!group || !group->IsActiveAndEnabled()) continue;
            if (!group->interactable) return false;
            // Acted on only after the object's other components were checked, so a second group
            // there that is not interactable still wins.
            ignoreAbove = ignoreAbove || group->ignoreParentGroups;
        }
        if (ignoreAbove) return true;
    }
    return true;
}

} // namespace Engine
