#pragma once
// The layout part of a frame, run with or without a renderer: the viewport takes the
// renderer's sizes, every active canvas is fitted to the output, the layouts marked for
// rebuilding are rebuilt and the rectangles marked by size changes get their
// OnRectTransformDimensionsChange (in rounds, since each may cause the other; up to
// MaxRounds rounds, the rest wait for the next frame),
// and the overlay list is rebuilt for drawing and the pointer.
namespace Engine::LayoutPhase {

inline constexpr int MaxRounds = 8;

void Run();

} // namespace Engine::LayoutPhase
