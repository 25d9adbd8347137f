#pragma once
// Rebuilds layouts: sizes are gathered from the leaves up (every layout group sums its
// children), then set from the root down (size fitters first, then layout groups place
// their children), the horizontal axis completely before the vertical one, since a text's
// height follows its width. Marking is cheap and happens whenever something changes (a
// text, a child added, a size); the marked layouts are rebuilt in the frame's layout
// phase. A mark climbs to the outermost of the layout groups nested around the rectangle.
namespace Engine {

class RectTransform;

namespace LayoutRebuilder {
void MarkForRebuild(RectTransform& rect);
// Rebuilds the layout at this rectangle now, whether marked or not.
void ForceRebuildLayoutImmediate(RectTransform& root);
// Rebuilds every marked layout; marks made meanwhile wait for the next call.
void RebuildMarked();
bool AnyMarked();
} // namespace LayoutRebuilder

} // namespace Engine
