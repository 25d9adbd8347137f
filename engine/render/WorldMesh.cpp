/*
 * Draws by rewriting the caller's mesh, so the mesh has to be rebuilt before it is drawn again.
 * DrawLineMesh derives a raster size from the line's width on screen, gets the texture from
 * MaterialTexture and passes both to DrawWorldMesh, which makes the geometry call.
 */
#include "engine/render/WorldMesh.h"

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/UvWrap.h"

#include <algorithm>
#include <bit>

namespace Engine {
namespace {
constexpr unsigned SmallestRaster = 8;
constexpr unsigned LargestRaster = 512;

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
} // namespace

TextureHandle MaterialTexture(Renderer& renderer, const Material* material, float pixels) {
    const Sprite* sprite = material ? material->MainTexture() : nullptr;
    if (!sprite) return {};
    // Clamped before the cast, because converting a negative or too large float to unsigned is
    // undefined. The fraction is dropped: 100.7 becomes 100 and rasterises at 128, while 3 rounds
    // up to 4 and is raised to 8.
    const auto wanted = static_cast<unsigned>(std::clamp(pixels, 1.0f, static_cast<float>(LargestRaster)));
    const int size = static_cast<int>(std::clamp(std::bit_ceil(wanted), SmallestRaster, LargestRaster));
    return renderer.Textures().Get(*sprite, size, size);
}

void DrawWorldMesh(Renderer& renderer, const WorldView& view, MeshBuffer& mesh, TextureHandle texture,
                   const Material* material, Color tint) {
    if (mesh.indices.empty()) return;
    const Color color = material ? Times(tint, material->Color()) : tint;
    const Vector2 scale = material ? material->MainTextureScale() : Vector2::One();
    const Vector2 offset = material ? material->MainTextureOffset() : Vector2();
    for (Vertex& v : mesh.vertices) {
        v.position = view.ToOutput(Vector3(v.position.x, v.position.y, 0));
        v.color = Times(v.color, color);
        v.uv = Vector2::Scale(v.uv, scale) + offset;
    }
    // Has to follow the scale and offset above, which can push coordinates out of 0..1.
    if (texture) WrapTextureCoordinates(mesh);
    renderer.DrawGeometry(texture, mesh.vertices, mesh.indices);
}

void DrawLineMesh(Renderer& renderer, const WorldView& view, MeshBuffer& mesh, const LineStyle& style,
                  const Material* material) {
    const float pixels = std::max(style.StartWidth(), style.EndWidth()) * view.PixelsPerUnit();
    DrawWorldMesh(renderer, view, mesh, MaterialTexture(renderer, material, pixels), material);
}

} // namespace Engine
