#pragma once
// What a UI element asks of the layout around it, per axis (0 horizontal, 1 vertical):
// its minimum and preferred size and its share of spare room (flexible). Texts and images
// give their content's size, layout groups the size of their children; a LayoutElement
// component overrides what it sets (a value below 0 is not set) and may take its object
// out of the layout. Of several sources the one of the highest priority with a value
// wins, the largest value among equals.
#include "engine/scene/Behaviour.h"

namespace Engine {

class RectTransform;

struct LayoutSizes {
    float min = 0;
    float preferred = 0;
    float flexible = 0;
};

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // Values below 0 are not given.
    virtual LayoutSizes GetLayoutSizes(int axis) const = 0;
    virtual int LayoutPriority() const { return 0; }
};

// Arranges something of its object or its children when the layout is rebuilt; a self
// controller (a size fitter) runs before the other controllers of the same object.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayout(int axis) = 0;
    virtual bool ControlsSelf() const { return false; }
};

class LayoutElement : public Behaviour, public ILayoutElement {
public:
    bool ignoreLayout = false;
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;
    int layoutPriority = 1;

    LayoutSizes GetLayoutSizes(int axis) const override;
    int LayoutPriority() const override { return layoutPriority; }
    void OnEnable() override;
    void OnDisable() override;
};

namespace LayoutUtility {
// The object's sizes from its enabled layout elements; all 0 without any.
LayoutSizes GetSizes(const RectTransform& rect, int axis);
// Whether the object takes part in its parent's layout.
bool TakesPart(const RectTransform& rect);
} // namespace LayoutUtility

} // namespace Engine
