#pragma once
// Layout groups place the active children of their object (those that take part) in a
// row, a column or a grid inside its rectangle less the padding; as a layout element a
// group asks for the size its children need.
#include "engine/math/Vector2.h"
#include "engine/render/TextAnchor.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/LayoutElement.h"

#include <vector>

namespace Engine {

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int Along(int axis) const { return axis == 0 ? left + right : top + bottom; }
};

class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Gathers what the children need along the axis; the rebuild calls it children first.
    virtual void CalculateLayoutInput(int axis) = 0;
    LayoutSizes GetLayoutSizes(int axis) const override { return totals[axis]; }

    // Marks the layout for rebuilding; call after changing a setting.
    void MarkDirty();

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChildrenChanged() override { MarkDirty(); }
    void OnRectTransformDimensionsChange() override { MarkDirty(); }

protected:
    RectTransform& Rect() const;
    // The children that take part, in child order (refreshed by CalculateLayoutInput).
    const std::vector<RectTransform*>& RectChildren() const { return children; }
    void CollectChildren();
    void SetTotals(int axis, LayoutSizes sizes) { totals[axis] = sizes; }
    float AlignmentOnAxis(int axis) const;
    // Where content of this size (padding excluded) starts along the axis, by the alignment.
    float StartOffset(int axis, float requiredSpace) const;
    // Places the child at pos from the left (axis 0) or top (axis 1) edge; with a size, sizes it too.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);

private:
    LayoutSizes totals[2];
    std::vector<RectTransform*> children;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

protected:
    void CalculateAlongAxis(int axis, bool vertical);
    void SetChildrenAlongAxis(int axis, bool vertical);

private:
    LayoutSizes ChildSizes(RectTransform& child, int axis) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInput(int axis) override { CalculateAlongAxis(axis, false); }
    void SetLayout(int axis) override { SetChildrenAlongAxis(axis, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInput(int axis) override { CalculateAlongAxis(axis, true); }
    void SetLayout(int axis) override { SetChildrenAlongAxis(axis, true); }
};

// Children in cells of one size, filled row by row from the top left; the constraint
// fixes the number of columns or rows, else as many columns fit as the width allows.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

private:
    int CellsAcross(float available, int axis) const;
};

} // namespace Engine
