/*
 * Resizes the object's own rectangle, one axis per call, to the minimum or preferred size
 * LayoutUtility reports for it. MarkDirty asks LayoutRebuilder for that work, on enabling and when
 * the rectangle's dimensions change.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/LayoutRebuilder.h"

ENGINE_REFLECT(Engine::ContentSizeFitter::FitMode, "Engine.ContentSizeFitter.FitMode", Engine::ModuleNames::Engine) {
    using F = Engine::ContentSizeFitter::FitMode;
    type.Value("Unconstrained", F::Unconstrained).Value("MinSize", F::MinSize).Value("PreferredSize", F::PreferredSize);
}

ENGINE_REFLECT(Engine::ContentSizeFitter, "Engine.ContentSizeFitter", Engine::ModuleNames::Engine) {
    type.Base<Engine::Behaviour>()
        .Field("horizontalFit", &Engine::ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &Engine::ContentSizeFitter::verticalFit);
}

namespace Engine {

void ContentSizeFitter::SetLayout(int axis) {
    const FitMode fit = axis == 0 ? horizontalFit : verticalFit;
    RectTransform* rect = GetGameObject()->GetRectTransform();
    // An unconstrained axis keeps the size it has.
    if (fit == FitMode::Unconstrained || !rect) return;
    const LayoutSizes sizes = LayoutUtility::GetSizes(*rect, axis);
    // With a minimum of 40 and a preferred size of 120, MinSize sets 40 and PreferredSize 120.
    // Unconstrained has returned above, so whatever is not MinSize here means preferred.
    rect->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                    fit == FitMode::MinSize ? sizes.min : sizes.preferred);
}

void ContentSizeFitter::MarkDirty() {
    if (RectTransform* rect = GetGameObject()->GetRectTransform()) LayoutRebuilder::MarkForRebuild(*rect);
}

} // namespace Engine
