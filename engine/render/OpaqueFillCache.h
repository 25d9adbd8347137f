#pragma once
// Opaque, untextured triangles that cover most of a headless surface (the palette
// background) cost SDL's software renderer a colour interpolation per pixel, every frame,
// for a picture that seldom changes. This keeps what SDL drew for the last such call, in a
// surface of its own, and copies the pixels it covered while the call repeats: opaque
// colours are drawn without blending, so the pixels are the ones SDL would draw.
#include <span>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Vertex;
struct SDL_Rect;

namespace Engine {

class OpaqueFillCache {
public:
    OpaqueFillCache() = default;
    ~OpaqueFillCache();
    OpaqueFillCache(const OpaqueFillCache&) = delete;
    OpaqueFillCache& operator=(const OpaqueFillCache&) = delete;

    // Whether the triangles are worth keeping: together they reach over half the target.
    static bool Worthwhile(std::span<const SDL_Vertex> vertices, const SDL_Surface& target);
    // Draws the opaque triangles into the target, cut to `clip` (null: none): from the kept
    // picture when the call repeats the last one, else drawn by SDL and kept. SDL's queued
    // drawing into the target (`targetRenderer`) is flushed first. False when it cannot
    // keep a picture; the caller then draws as usual.
    bool Draw(SDL_Renderer* targetRenderer, SDL_Surface& target, std::span<const SDL_Vertex> vertices,
              std::span<const int> indices, const SDL_Rect* clip);

private:
    bool Repeats(const SDL_Surface& target, std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                 const SDL_Rect* clip) const;
    bool Paint(const SDL_Surface& target, std::span<const SDL_Vertex> vertices, std::span<const int> indices,
               const SDL_Rect* clip);
    void CopyInto(SDL_Surface& target) const;
    void Release();

    // The covered pixels of one row: [first, last), all of them covered when `whole`.
    struct RowSpan {
        int first = 0, last = 0;
        bool whole = true;
    };

    SDL_Surface* picture = nullptr;
    SDL_Renderer* painter = nullptr;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    bool clipped = false;
    int clip[4] = {};
    std::vector<RowSpan> rows;
};

} // namespace Engine
