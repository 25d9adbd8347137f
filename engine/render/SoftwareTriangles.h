#pragma once
// Textured, alpha-blended triangles drawn straight into an ARGB8888 surface, with the same
// pixels as SDL's software renderer gives (vertices snapped to whole pixels, pixel centres
// sampled, the top-left fill rule, nearest texels, colours modulated, source-over blending)
// but without its per-triangle commands and per-pixel divisions and format lookups.
#include <span>

struct SDL_Rect;
struct SDL_Surface;
struct SDL_Vertex;

namespace Engine {

// Whether the three indices at `index` make a triangle drawn here as SDL would draw it. Not
// where SDL draws differently from plain triangles: it turns axis-aligned rectangles into
// scaled blits, and its integer arithmetic overflows for triangles far larger than any
// surface; texture coordinates must lie in 0..1.
bool CanDrawSoftwareTriangle(std::span<const SDL_Vertex> vertices, const int* index, const SDL_Surface& texture);

// Draws each whole triple of indices in order, into `clip` (which lies within the target),
// sampling the ARGB8888 texture.
void DrawSoftwareTriangles(SDL_Surface& target, const SDL_Rect& clip, const SDL_Surface& texture,
                           std::span<const SDL_Vertex> vertices, std::span<const int> indices);

} // namespace Engine
