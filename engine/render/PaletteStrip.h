#pragma once
// The picture of a palette background material as triangles: a band from `origin` (the
// bottom left corner) along `across` and `up`, coloured from bottom (height 0) to top
// (height 1) by the material's palettes at its present "_Index", with a vertex row at
// every key of the two palettes blended, so the colours between rows blend exactly.
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Engine {

void AppendPaletteStrip(const Material& material, Vector2 origin, Vector2 across, Vector2 up, Color tint,
                        MeshBuffer& mesh);

} // namespace Engine
