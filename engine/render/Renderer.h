#pragma once
// Drawing over SDL2's renderer, into a window or, headless, into a software surface that
// needs no display and gives the same pixels run after run. Coordinates are pixels of the
// output, origin at the top left, y down; angles are degrees counter-clockwise on the
// screen. Pictures are drawn from texture handles that the caches make once (sprites per
// pixel size for SVGs, texts per text and style). What cannot be drawn (a missing image
// or font) is reported once and drawn as nothing. Clip rectangles nest: each one pushed
// is cut by the ones below it, and while the cut is empty nothing is drawn.
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Color.h"
#include "engine/render/TextStyle.h"
#include "engine/render/TextureHandle.h"
#include "engine/render/Vertex.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
struct SDL_Rect;
struct SDL_Vertex;
struct SDL_Color;

namespace Engine {

class FontCache;
class GlyphAtlas;
class OpaqueFillCache;
class SoftwareBlits;
class Sprite;
class TextCache;
class TextureCache;

class Renderer {
public:
    // Null, with the reason reported, when the window cannot be drawn in.
    static std::unique_ptr<Renderer> CreateForWindow(SDL_Window* window);
    // Null, with the reason reported, for a size below one pixel or when memory runs out.
    static std::unique_ptr<Renderer> CreateHeadless(int width, int height);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The output size in pixels; a window's may change between frames.
    int Width() const;
    int Height() const;
    // The window's size in its own coordinates; the output size when headless.
    Vector2 WindowSize() const;

    void BeginFrame(Color background);
    void FillRect(const Rect& pixels, Color color);
    // The texture stretched over the destination, turned by `angle` about the pivot (a
    // fraction of the destination from its top left), its colours multiplied by the tint.
    void DrawSprite(TextureHandle texture, const Rect& destination, Vector2 pivot, float angle, Color tint);
    // The same for a sprite, rasterised at the destination's size.
    void DrawSprite(const Sprite& sprite, const Rect& destination, Vector2 pivot, float angle, Color tint);
    // Triangles, three indices each, coloured by their vertices and, with a texture, sampled from it.
    void DrawGeometry(TextureHandle texture, std::span<const Vertex> vertices, std::span<const int> indices);
    // The text placed in the box by its alignment, then turned with the box about the pivot.
    void DrawText(std::string_view text, const TextStyle& style, const Rect& box, Vector2 pivot = {}, float angle = 0);
    void PushClip(const Rect& pixels);
    // Pops the last clip; with none left drawing covers the whole output again.
    void PopClip();
    // Keeps a copy of the frame when asked to, then shows it.
    void EndFrame();

    // From the next EndFrame on, each frame is copied so that it can be saved.
    void SetKeepLastFrame(bool keep) { keepLastFrame = keep; }
    bool KeepsLastFrame() const { return keepLastFrame; }
    // The last kept frame (ARGB8888), or null before the first one.
    const SDL_Surface* LastFrame() const { return lastFrame; }
    // Writes the last kept frame as PNG; false, with the reason reported, when there is
    // none or the file cannot be written.
    bool SaveLastFrame(const std::string& path) const;

    TextureCache& Textures() { return *textures; }
    TextCache& Texts() { return *texts; }
    FontCache& Fonts() { return *fonts; }
    GlyphAtlas& Glyphs() { return *glyphs; }

private:
    struct ClipArea {
        int x, y, w, h;
    };

    Renderer(SDL_Renderer* renderer, SDL_Surface* surface);
    void CaptureFrame();
    void ApplyClip();
    // True when drawn into the headless surface here (runs of triangles that SDL would draw
    // differently still go to SDL, in order); false leaves the whole call to SDL.
    bool DrawIntoSurface(SDL_Texture* texture, std::span<const int> indices);
    // True when the upright copy was drawn into the headless surface here; false leaves it to SDL.
    bool BlitIntoSurface(SDL_Texture* texture, const SDL_Rect& area, SDL_Color tint);
    // The texture's kept pixels when it blends normally and the headless surface is one this
    // code draws into; null otherwise.
    const SDL_Surface* BlendedPixelsOf(SDL_Texture* texture) const;
    // The current clip, or the whole headless surface.
    ClipArea DrawnArea() const;
    bool ClippedAway() const { return !clips.empty() && (clips.back().w <= 0 || clips.back().h <= 0); }

    SDL_Renderer* renderer;
    SDL_Surface* surface; // the headless target; null for a window
    SDL_Surface* lastFrame = nullptr;
    bool keepLastFrame = false;
    std::unique_ptr<TextureCache> textures;
    std::unique_ptr<TextCache> texts;
    std::unique_ptr<FontCache> fonts;
    std::unique_ptr<GlyphAtlas> glyphs;
    std::unique_ptr<OpaqueFillCache> opaqueFill; // headless only
    std::unique_ptr<SoftwareBlits> blits;         // headless only
    std::vector<ClipArea> clips;
    std::vector<SDL_Vertex> vertexBuffer; // reused between calls
};

} // namespace Engine
