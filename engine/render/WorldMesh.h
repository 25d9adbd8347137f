#pragma once
// Draws a mesh built in world units through one camera: the vertices are moved into output
// pixels in place, their colours multiplied by the tint and the material's colour, their
// texture coordinates by the material's main texture scale and offset (the texture
// repeats), and the triangles go to the renderer in one geometry call.
#include "engine/render/LineStyle.h"
#include "engine/render/Mesh.h"
#include "engine/render/TextureHandle.h"
#include "engine/render/WorldRenderer.h"

namespace Engine {

void DrawWorldMesh(Renderer& renderer, const WorldView& view, MeshBuffer& mesh, TextureHandle texture,
                   const Material* material, Color tint = Color::White());

// The material's main texture, an SVG rasterised at about `pixels` (rounded up to a power of
// two, so that few sizes are kept); empty without a material or a texture.
TextureHandle MaterialTexture(Renderer& renderer, const Material* material, float pixels);

// A line or trail mesh, its material's texture rasterised at the line's widest.
void DrawLineMesh(Renderer& renderer, const WorldView& view, MeshBuffer& mesh, const LineStyle& style,
                  const Material* material);

} // namespace Engine
