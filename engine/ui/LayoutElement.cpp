/*
 * Boils the layout elements on an object down to one set of sizes that layout groups read, and
 * registers LayoutElement for reflection. GetSizes walks the components and feeds what they ask
 * for into three separate Pick tallies, while TakesPart decides whether a parent group lists the
 * object at all. Enabling or disabling a LayoutElement only marks the layout, so its sizes take
 * hold when the rebuilder next runs.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

ENGINE_REFLECT(Engine::LayoutElement, "Engine.LayoutElement", Engine::ModuleNames::Engine) {
    using Engine::LayoutElement;
    type.Base<Engine::Behaviour>()
        .Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidth)
        .Field("minHeight", &LayoutElement::minHeight)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight)
        .Field("layoutPriority", &LayoutElement::layoutPriority);
}

namespace Engine {

// Unset values go out as they stand, below 0; Pick::Offer filters them.
LayoutSizes LayoutElement::GetLayoutSizes(int axis) const {
    if (axis == 0) return {minWidth, preferredWidth, flexibleWidth};
    return {minHeight, preferredHeight, flexibleHeight};
}

void LayoutElement::OnEnable() {
    if (RectTransform* rect = GetGameObject()->GetRectTransform()) LayoutRebuilder::MarkForRebuild(*rect);
}

void LayoutElement::OnDisable() {
    if (RectTransform* rect = GetGameObject()->GetRectTransform()) LayoutRebuilder::MarkForRebuild(*rect);
}

namespace LayoutUtility {
namespace {
// Unset values are dropped before priorities are compared, so a high-priority element that leaves
// a size unset does not hide a lower one. Offers of 50 at priority 0, 20 at 1, 30 at 1 and -1 at 2
// end with 30.
struct Pick {
    float value = -1;
    int priority = -1;
    void Offer(float candidate, int candidatePriority) {
        if (candidate < 0) return;
        if (candidatePriority > priority) {
            value = candidate;
            priority = candidatePriority;
        } else if (candidatePriority == priority) {
            value = std::max(value, candidate);
        }
    }
    float Or0() const { return std::max(value, 0.0f); }
};
} // namespace

LayoutSizes GetSizes(const RectTransform& rect, int axis) {
    // One tally per size: the minimum may come from one component and the preferred size from
    // another.
    Pick min, preferred, flexible;
    for (const auto& component : rect.GetGameObject()->Components()) {
        auto* element = dynamic_cast<const ILayoutElement*>(component.get());
        auto* behaviour = dynamic_cast<const Behaviour*>(component.get());
        if (!element || !behaviour || !behaviour->IsActiveAndEnabled()) continue;
        const LayoutSizes sizes = element->GetLayoutSizes(axis);
        const int priority = element->LayoutPriority();
        min.Offer(sizes.min, priority);
        preferred.Offer(sizes.preferred, priority);
        flexible.Offer(sizes.flexible, priority);
    }
    // The preferred size is never below the minimum.
    return {min.Or0(), std::max(min.Or0(), preferred.Or0()), flexible.Or0()};
}

bool TakesPart(const RectTransform& rect) {
    const GameObject* object = rect.GetGameObject();
    if (!object->ActiveInHierarchy()) return false;
    // A disabled LayoutElement has no say here, even with ignoreLayout set.
    for (const auto& component : object->Components())
        if (auto* element = dynamic_cast<const LayoutElement*>(component.get());
            element && element->IsActiveAndEnabled() && element->ignoreLayout)
            return false;
    return true;
}
} // namespace LayoutUtility

} // namespace Engine
