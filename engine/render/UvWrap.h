#pragma once
// Textures repeat: texture coordinates outside 0..1 (a scrolled or tiled material) wrap
// round. The renderer's geometry call takes only coordinates inside 0..1, so a mesh that
// leaves them is cut along the whole-number lines of its coordinates, and each piece gets
// its coordinates shifted back into 0..1. A mesh inside 0..1 is left as it is.
#include "engine/render/Mesh.h"

namespace Engine {

void WrapTextureCoordinates(MeshBuffer& mesh);

} // namespace Engine
