#include "engine/ui/CanvasGroup.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/RectMask2D.h"

#include <algorithm>
#include <cmath>

ENGINE_REFLECT(Engine::CanvasGroup, "Engine.CanvasGroup", Engine::ModuleNames::Engine) {
    type.Base<Engine::Behaviour>().Property("alpha", &Engine::CanvasGroup::Alpha, &Engine::CanvasGroup::SetAlpha);
}

ENGINE_REFLECT(Engine::RectMask2D, "Engine.RectMask2D", Engine::ModuleNames::Engine) {
    type.Base<Engine::Behaviour>();
}

namespace Engine {

void CanvasGroup::SetAlpha(float value) { alpha = std::isnan(value) ? 0 : std::clamp(value, 0.0f, 1.0f); }

} // namespace Engine
