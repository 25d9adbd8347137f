#include "engine/ui/Canvas.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

#include "engine/base/Console.h"
#include "engine/base/Exceptions.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

#include <algorithm>
#include <cmath>

ENGINE_REFLECT(Engine::Canvas, "Engine.Canvas", Engine::ModuleNames::Engine) {
    type.Base<Engine::Behaviour>()
        .Property("referenceResolution", &Engine::Canvas::ReferenceResolution, &Engine::Canvas::SetReferenceResolution)
        .Property("matchWidthOrHeight", &Engine::Canvas::MatchWidthOrHeight, &Engine::Canvas::SetMatchWidthOrHeight);
}

namespace Engine {

void Canvas::SetReferenceResolution(Vector2 value) {
    if (!(value.x >= 1 && value.y >= 1))
        throw ArgumentOutOfRangeException("A canvas's reference resolution must be at least 1 by 1.");
    referenceResolution = value;
}

void Canvas::SetMatchWidthOrHeight(float value) {
    matchWidthOrHeight = std::isnan(value) ? 0 : std::clamp(value, 0.0f, 1.0f);
}

float Canvas::ComputeScaleFactor(Vector2 screen, Vector2 reference, float match) {
    float logWidth = std::log2(screen.x / reference.x);
    float logHeight = std::log2(screen.y / reference.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void Canvas::Awake() {
    Behaviour::Awake();
    if (!GetGameObject()->GetRectTransform())
        Console::Report(ConsoleSeverity::Warning,
                        "The canvas on '" + GetGameObject()->Name() + "' has no rect transform and draws nothing");
}

Canvas* Canvas::ActiveOn(const GameObject& object) {
    if (!object.GetRectTransform()) return nullptr;
    for (const auto& component : object.Components())
        if (auto* canvas = dynamic_cast<Canvas*>(component.get()); canvas && canvas->IsActiveAndEnabled()) return canvas;
    return nullptr;
}

void Canvas::FitToScreen(int width, int height) {
    RectTransform* rect = GetGameObject()->GetRectTransform();
    if (!rect || width < 1 || height < 1) return;
    Vector2 screen(static_cast<float>(width), static_cast<float>(height));
    scaleFactor = ComputeScaleFactor(screen, referenceResolution, matchWidthOrHeight);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(screen / scaleFactor);
    rect->SetLocalScale({scaleFactor, scaleFactor, 1});
    rect->SetLocalRotation({});
    rect->SetLocalPosition({screen.x / 2, screen.y / 2, 0});
}

} // namespace Engine
