/*
 * Measures and places the children of row, column and grid groups. For each axis
 * CalculateLayoutInput stores the totals a parent reads, then SetLayout writes the children's
 * anchors, sizes and positions. The horizontal axis has to be finished before the vertical one:
 * the child list is gathered only on axis 0, and a flexible grid counts its rows from the width it
 * was given. Rows and columns share one pair of methods, with a flag for the direction.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <cmath>

ENGINE_REFLECT(Engine::RectOffset, "Engine.RectOffset", Engine::ModuleNames::Engine) {
    type.Struct()
        .Field("left", &Engine::RectOffset::left)
        .Field("right", &Engine::RectOffset::right)
        .Field("top", &Engine::RectOffset::top)
        .Field("bottom", &Engine::RectOffset::bottom);
}

ENGINE_REFLECT(Engine::LayoutGroup, "Engine.LayoutGroup", Engine::ModuleNames::Engine) {
    type.Base<Engine::Behaviour>()
        .Field("padding", &Engine::LayoutGroup::padding)
        .Field("childAlignment", &Engine::LayoutGroup::childAlignment);
}

ENGINE_REFLECT(Engine::HorizontalOrVerticalLayoutGroup, "Engine.HorizontalOrVerticalLayoutGroup",
               Engine::ModuleNames::Engine) {
    using Engine::HorizontalOrVerticalLayoutGroup;
    type.Base<Engine::LayoutGroup>()
        .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
}

ENGINE_REFLECT(Engine::HorizontalLayoutGroup, "Engine.HorizontalLayoutGroup", Engine::ModuleNames::Engine) {
    type.Base<Engine::HorizontalOrVerticalLayoutGroup>();
}

ENGINE_REFLECT(Engine::VerticalLayoutGroup, "Engine.VerticalLayoutGroup", Engine::ModuleNames::Engine) {
    type.Base<Engine::HorizontalOrVerticalLayoutGroup>();
}

ENGINE_REFLECT(Engine::GridLayoutGroup::Constraint, "Engine.GridLayoutGroup.Constraint", Engine::ModuleNames::Engine) {
    using C = Engine::GridLayoutGroup::Constraint;
    type.Value("Flexible", C::Flexible).Value("FixedColumnCount", C::FixedColumnCount).Value("FixedRowCount", C::FixedRowCount);
}

ENGINE_REFLECT(Engine::GridLayoutGroup, "Engine.GridLayoutGroup", Engine::ModuleNames::Engine) {
    using Engine::GridLayoutGroup;
    type.Base<Engine::LayoutGroup>()
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

namespace Engine {
namespace {
float& On(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float On(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
} // namespace

RectTransform& LayoutGroup::Rect() const { return *GetGameObject()->GetRectTransform(); }

void LayoutGroup::MarkDirty() {
    if (GameObject* object = GetGameObject())
        if (RectTransform* rect = object->GetRectTransform()) LayoutRebuilder::MarkForRebuild(*rect);
}

void LayoutGroup::OnEnable() { MarkDirty(); }

void LayoutGroup::OnDisable() {
    // The parent's layout no longer hears of this group's size.
    if (GameObject* parent = GetGameObject()->Parent())
        if (RectTransform* rect = parent->GetRectTransform()) LayoutRebuilder::MarkForRebuild(*rect);
}

void LayoutGroup::CollectChildren() {
    children.clear();
    for (const auto& child : GetGameObject()->Children())
        if (RectTransform* rect = child->GetRectTransform(); rect && LayoutUtility::TakesPart(*rect)) children.push_back(rect);
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    const int anchor = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(anchor % 3) * 0.5f : static_cast<float>(anchor / 3) * 0.5f;
}

// With a width of 200, padding of 10 on both sides and 100 of content, the surplus is 80 and
// centred content starts at 10 + 40 = 50. Content that is too large gives a negative surplus,
// which centring spreads evenly over both ends.
float LayoutGroup::StartOffset(int axis, float requiredSpace) const {
    const float required = requiredSpace + static_cast<float>(padding.Along(axis));
    const float surplus = On(Rect().GetRect().Size(), axis) - required;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

// Both anchors are put on the same point along the axis, so sizeDelta is the size itself there.
// The other axis keeps its values, as the vectors are read whole and one component is changed.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    Vector2 anchorMin = child.AnchorMin(), anchorMax = child.AnchorMax();
    // Placed from the left edge horizontally and from the top edge vertically.
    On(anchorMin, axis) = On(anchorMax, axis) = axis == 0 ? 0.0f : 1.0f;
    child.SetAnchorMin(anchorMin);
    child.SetAnchorMax(anchorMax);
    Vector2 sizeDelta = child.SizeDelta();
    On(sizeDelta, axis) = size;
    child.SetSizeDelta(sizeDelta);
    Vector2 anchored = child.AnchoredPosition();
    const Vector2 pivot = child.Pivot();
    // The anchored position is that of the pivot, and y grows upwards, hence the minus signs. At
    // pos 10 with pivot 0.5, a width of 50 gives x = 35 and a height of 20 gives y = -20.
    On(anchored, axis) = axis == 0 ? pos + size * pivot.x : -pos - size * (1 - pivot.y);
    child.SetAnchoredPosition(anchored);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, On(child.SizeDelta(), axis));
}

// A child the group does not control reports its sizeDelta as both minimum and preferred size, so
// the sums cannot squeeze it; forced expansion still gives it a flexible share of at least 1.
LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, int axis) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    LayoutSizes sizes;
    if (control) sizes = LayoutUtility::GetSizes(child, axis);
    else sizes = {On(child.SizeDelta(), axis), On(child.SizeDelta(), axis), 0};
    if (expand) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

void HorizontalOrVerticalLayoutGroup::CalculateAlongAxis(int axis, bool vertical) {
    if (axis == 0) CollectChildren();
    const float padded = static_cast<float>(padding.Along(axis));
    // True when the axis is at right angles to the row or column: axis 1 of a horizontal group,
    // axis 0 of a vertical one.
    const bool across = vertical != (axis == 1);
    LayoutSizes total{padded, padded, 0};
    for (RectTransform* child : RectChildren()) {
        const LayoutSizes sizes = ChildSizes(*child, axis);
        if (across) {
            total.min = std::max(sizes.min + padded, total.min);
            total.preferred = std::max(sizes.preferred + padded, total.preferred);
            total.flexible = std::max(sizes.flexible, total.flexible);
        } else {
            total.min += sizes.min + spacing;
            total.preferred += sizes.preferred + spacing;
            total.flexible += sizes.flexible;
        }
    }
    // The loop adds a spacing after every child, one too many. Children preferring 30 and 50 with
    // spacing 10 and padding 20 come to 120, less 10 gives 110; without children only the padding
    // is left.
    if (!across && !RectChildren().empty()) {
        total.min -= spacing;
        total.preferred -= spacing;
    }
    total.preferred = std::max(total.min, total.preferred);
    SetTotals(axis, total);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool vertical) {
    const float size = On(Rect().GetRect().Size(), axis);
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool across = vertical != (axis == 1);
    const float alignment = AlignmentOnAxis(axis);
    const float inner = size - static_cast<float>(padding.Along(axis));
    if (across) {
        for (RectTransform* child : RectChildren()) {
            const LayoutSizes sizes = ChildSizes(*child, axis);
            // Without a flexible share the child stops at its preferred size, with one it fills
            // the inner space: for size 100 and padding 20, a child of minimum 10 and preferred 40
            // gets 40 or 80. The std::max keeps the bounds in the order std::clamp requires.
            const float required = std::clamp(inner, sizes.min, sizes.flexible > 0 ? std::max(size, sizes.min) : sizes.preferred);
            const float start = StartOffset(axis, required);
            if (control) SetChildAlongAxis(*child, axis, start, required);
            else SetChildAlongAxis(*child, axis, start + (required - On(child->SizeDelta(), axis)) * alignment);
        }
        return;
    }
    const LayoutSizes total = GetLayoutSizes(axis);
    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float perFlexible = 0;
    const float surplus = size - total.preferred;
    if (surplus > 0) {
        // StartOffset adds the padding itself, so it is taken out of the total first. With
        // flexible shares the children use up the surplus and start at the padding: 100 left over
        // for 2 shares gives 50 each.
        if (total.flexible == 0) pos = StartOffset(axis, total.preferred - static_cast<float>(padding.Along(axis)));
        else perFlexible = surplus / total.flexible;
    }
    // How far children grow from minimum to preferred: a size of 150 between totals of 100 and 200
    // gives 0.5, so a child of 40 to 80 gets 60. Below the total minimum it is 0, and the children
    // overflow rather than shrink further.
    float minToPreferred = 0;
    if (total.min != total.preferred) minToPreferred = std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
    for (RectTransform* child : RectChildren()) {
        const LayoutSizes sizes = ChildSizes(*child, axis);
        const float childSize = sizes.min + (sizes.preferred - sizes.min) * minToPreferred + sizes.flexible * perFlexible;
        if (control) SetChildAlongAxis(*child, axis, pos, childSize);
        else SetChildAlongAxis(*child, axis, pos + (childSize - On(child->SizeDelta(), axis)) * alignment);
        pos += childSize + spacing;
    }
}

int GridLayoutGroup::CellsAcross(float available, int axis) const {
    const float cell = On(cellSize, axis), gap = On(spacing, axis);
    // n cells need only n - 1 gaps, so one gap is added to make the division come out whole; the
    // 0.001 keeps an exact fit from being lost to rounding. A width of 320 with cells of 100 and
    // gaps of 10 gives 330.001 / 110, so 3.
    const float room = available - static_cast<float>(padding.Along(axis)) + gap + 0.001f;
    return std::max(1, static_cast<int>(std::floor(room / (cell + gap))));
}

void GridLayoutGroup::CalculateLayoutInput(int axis) {
    if (axis == 0) CollectChildren();
    const int count = static_cast<int>(RectChildren().size());
    const int fixed = std::max(1, constraintCount);
    const auto divideUp = [](int a, int b) { return (a + b - 1) / b; };
    const float padded = static_cast<float>(padding.Along(axis));
    if (axis == 0) {
        // A flexible grid prefers a roughly square shape: 10 children ask for 4 columns, with 1 as
        // the minimum.
        int minColumns = 1, preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        if (constraint == Constraint::FixedColumnCount) minColumns = preferredColumns = fixed;
        else if (constraint == Constraint::FixedRowCount) minColumns = preferredColumns = divideUp(count, fixed);
        const auto space = [&](int columns) { return padded + (cellSize.x + spacing.x) * static_cast<float>(columns) - spacing.x; };
        SetTotals(0, {space(minColumns), space(preferredColumns), -1});
        return;
    }
    // In a flexible grid the rows follow from the laid-out width: 10 children at 3 columns need 4
    // rows.
    int rows;
    if (constraint == Constraint::FixedColumnCount) rows = divideUp(count, fixed);
    else if (constraint == Constraint::FixedRowCount) rows = fixed;
    else rows = divideUp(count, CellsAcross(Rect().GetRect().width, 0));
    const float space = padded + (cellSize.y + spacing.y) * static_cast<float>(rows) - spacing.y;
    SetTotals(1, {space, space, -1});
}

void GridLayoutGroup::SetLayout(int axis) {
    const auto& children = RectChildren();
    const int count = static_cast<int>(children.size());
    if (axis == 0) {
        // Widths now; positions once the heights are known.
        for (RectTransform* child : children) SetChildAlongAxis(*child, 0, 0, cellSize.x);
        return;
    }
    // The count is an upper bound for std::clamp below, which must not be under 1.
    if (count == 0) return;
    const int fixed = std::max(1, constraintCount);
    const Vector2 size = Rect().GetRect().Size();
    int columns, rows;
    if (constraint == Constraint::FixedColumnCount) {
        columns = fixed;
        rows = (count + columns - 1) / columns;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = fixed;
        columns = (count + rows - 1) / rows;
    } else {
        columns = CellsAcross(size.x, 0);
        rows = CellsAcross(size.y, 1);
    }
    // Alignment goes by the cells in use, not by the constraint: 5 children with 4 fixed rows make
    // 2 columns and fill just 3 rows.
    const int usedColumns = std::clamp(columns, 1, count);
    const int usedRows = std::clamp(rows, 1, (count + columns - 1) / columns);
    const Vector2 required(static_cast<float>(usedColumns) * cellSize.x + static_cast<float>(usedColumns - 1) * spacing.x,
                           static_cast<float>(usedRows) * cellSize.y + static_cast<float>(usedRows - 1) * spacing.y);
    const Vector2 start(StartOffset(0, required.x), StartOffset(1, required.y));
    for (int i = 0; i < count; ++i) {
        // The column count alone decides the cell; with 3 columns, child 7 lands in column 1, row
        // 2.
        const int column = i % columns, row = i / columns;
        SetChildAlongAxis(*children[i], 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(column), cellSize.x);
        SetChildAlongAxis(*children[i], 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(row), cellSize.y);
    }
}

} // namespace Engine
