/*
 * Combines a graphic's colour, tint and fades into the colour it is drawn with, and asks for a new
 * layout when it is switched on or off.
 */
#include "engine/ui/Graphic.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/LayoutRebuilder.h"

// Registered once here, so every graphic's colour can be set from a scene description.
ENGINE_REFLECT(Engine::Graphic, "Engine.Graphic", Engine::ModuleNames::Engine) {
    type.Base<Engine::Behaviour>()
        .Property("color", &Engine::Graphic::Color, &Engine::Graphic::SetColor)
        .Property("raycastTarget", &Engine::Graphic::RaycastTarget, &Engine::Graphic::SetRaycastTarget);
}

namespace Engine {

// The factors multiply: a fade alpha of 0.5 under a group alpha of 0.5 leaves a quarter of the
// alpha that colour and tint give.
Color Graphic::DrawColor(float alpha) const {
    return color * tint.Now() * Engine::Color(1, 1, 1, FadeAlpha() * alpha);
}

void Graphic::OnEnable() {
    Behaviour::OnEnable();
    MarkLayout();
}

void Graphic::OnDisable() {
    Behaviour::OnDisable();
    MarkLayout();
}

void Graphic::MarkLayout() {
    if (GameObject* object = GetGameObject())
        if (RectTransform* rect = object->GetRectTransform()) LayoutRebuilder::MarkForRebuild(*rect);
}

} // namespace Engine
