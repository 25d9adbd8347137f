/*
 * Draws rectangles, sprites, triangles and text through SDL, into a window or into a surface in
 * memory. A frame runs from BeginFrame through the drawing calls to EndFrame, which can keep a
 * copy before presenting. Drawing calls share a stack of clip areas, each already cut to the one
 * around it. With a memory surface, some work bypasses SDL and writes the pixels directly; SDL's
 * queue must be flushed before each such write to keep the drawing order. When a shortcut
 * declines, the call falls back to SDL.
 */
#include "engine/render/Renderer.h"

#include "engine/base/Console.h"
#include "engine/render/FontCache.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/OpaqueFillCache.h"
#include "engine/render/SoftwareBlit.h"
#include "engine/render/SoftwareTriangles.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Channels outside 0..1 are clamped first, so 2 gives 255 rather than an overflowing byte.
Uint8 ToByte(float channel) {
    return static_cast<Uint8>(std::nearbyint(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

// Rounds the edges rather than the origin and size, so rectangles that touch in canvas
// units touch in pixels too.
SDL_Rect ToPixels(const Rect& r) {
    // With x = 10.4 and width 10.4 the edges round to 10 and 21, and a neighbour starting at 20.8
    // also begins at 21. Rounding the width by itself would give 10 and leave a gap of one pixel.
    // A thin rectangle may come out with no width at all.
    int left = static_cast<int>(std::nearbyint(r.x));
    int top = static_cast<int>(std::nearbyint(r.y));
    int right = static_cast<int>(std::nearbyint(r.x + r.width));
    int bottom = static_cast<int>(std::nearbyint(r.y + r.height));
    return {left, top, right - left, bottom - top};
}

void ReportSdlError(const std::string& what) {
    Console::Report(ConsoleSeverity::Error, what + ": " + SDL_GetError());
}

// The offset that places `used` within `available`: 0 at the start, half the rest in the
// middle, all of it at the end.
float PlaceInBand(int band, float available, float used) {
    // With 100 available and 40 used, bands 0, 1 and 2 give 0, 30 and 60. Content larger than the
    // space gives a negative offset: 140 used in the middle band starts at -20 and sticks out
    // equally on both sides.
    return (available - used) * static_cast<float>(band) / 2.0f;
}

} // namespace

// Takes ownership of the SDL renderer and, when given, the surface. The two software helpers exist
// only with a surface, so later code tests those pointers to tell whether it may use them.
Renderer::Renderer(SDL_Renderer* target, SDL_Surface* headlessSurface)
    : renderer(target), surface(headlessSurface), textures(std::make_unique<TextureCache>(target, headlessSurface != nullptr)),
      texts(std::make_unique<TextCache>(target)), fonts(std::make_unique<FontCache>()),
      glyphs(std::make_unique<GlyphAtlas>(target)),
      opaqueFill(headlessSurface ? std::make_unique<OpaqueFillCache>() : nullptr),
      blits(headlessSurface ? std::make_unique<SoftwareBlits>() : nullptr) {
    // Blending is the resting state for fills; DrawGeometry switches it off for a moment and has
    // to put it back.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

// The caches go first, while the SDL renderer they were built on still exists. The renderer in
// turn goes before the surface it draws into.
Renderer::~Renderer() {
    textures.reset();
    texts.reset();
    fonts.reset();
    glyphs.reset();
    opaqueFill.reset();
    blits.reset();
    SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    if (lastFrame) SDL_FreeSurface(lastFrame);
}

std::unique_ptr<Renderer> Renderer::CreateForWindow(SDL_Window* window) {
    SDL_Renderer* target = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    // Software drawing is the fallback when no accelerated renderer can be made; null is returned
    // only if both fail.
    if (!target) target = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!target) {
        ReportSdlError("Cannot draw in the window");
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(target, nullptr));
}

std::unique_ptr<Renderer> Renderer::CreateHeadless(int width, int height) {
    if (width < 1 || height < 1) {
        Console::Report(ConsoleSeverity::Error, "Cannot draw into a surface of " + std::to_string(width) + " by " +
                                                    std::to_string(height) + " pixels");
        return nullptr;
    }
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!target) {
        ReportSdlError("Cannot make the drawing surface");
        return nullptr;
    }
    SDL_Renderer* software = SDL_CreateSoftwareRenderer(target);
    if (!software) {
        ReportSdlError("Cannot draw into the surface");
        // The surface passes to the Renderer only on success, so on this path it must be freed
        // here.
        SDL_FreeSurface(target);
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(software, target));
}

// Counts output pixels, which can be more than the window's own units on a high-density display.
// The result stays 0 if SDL can't tell.
int Renderer::Width() const {
    int width = 0;
    SDL_GetRendererOutputSize(renderer, &width, nullptr);
    return width;
}

Vector2 Renderer::WindowSize() const {
    // A headless renderer has no window, so its output size stands in for the window size.
    SDL_Window* window = surface ? nullptr : SDL_RenderGetWindow(renderer);
    if (!window) return {static_cast<float>(Width()), static_cast<float>(Height())};
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

int Renderer::Height() const {
    int height = 0;
    SDL_GetRendererOutputSize(renderer, nullptr, &height);
    return height;
}

void Renderer::BeginFrame(Color background) {
    // Clearing replaces the pixels, so the background's alpha is kept as it is.
    SDL_SetRenderDrawColor(renderer, ToByte(background.r), ToByte(background.g), ToByte(background.b),
                           ToByte(background.a));
    SDL_RenderClear(renderer);
}

void Renderer::FillRect(const Rect& pixels, Color color) {
    SDL_Rect area = ToPixels(pixels);
    // ApplyClip lifts SDL's clip when the cut is empty, so each drawing method must make the
    // ClippedAway test itself, or it would paint over the whole output.
    if (area.w <= 0 || area.h <= 0 || ClippedAway()) return;
    SDL_SetRenderDrawColor(renderer, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
    SDL_RenderFillRect(renderer, &area);
}

void Renderer::DrawSprite(TextureHandle texture, const Rect& destination, Vector2 pivot, float angle, Color tint) {
    if (!texture || ClippedAway()) return;
    const SDL_Color bytes{ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), ToByte(tint.a)};
    // The tint stays on the texture after the draw, so it is set on each call to replace the one
    // from an earlier sprite.
    SDL_SetTextureColorMod(texture.texture, bytes.r, bytes.g, bytes.b);
    SDL_SetTextureAlphaMod(texture.texture, bytes.a);
    if (angle == 0) {
        // Upright pictures keep whole-pixel edges, so touching rectangles stay touching.
        SDL_Rect area = ToPixels(destination);
        // The direct copy is tried first and gets the tint as an argument. SDL draws only when
        // that copy returns false.
        if (area.w > 0 && area.h > 0 && !BlitIntoSurface(texture.texture, area, bytes))
            SDL_RenderCopy(renderer, texture.texture, nullptr, &area);
        return;
    }
    const SDL_FRect area{destination.x, destination.y, destination.width, destination.height};
    // The pivot is a fraction of the destination, measured from its top left corner: (0.5, 0.5) on
    // 40 by 20 turns about (20, 10).
    const SDL_FPoint centre{pivot.x * destination.width, pivot.y * destination.height};
    // SDL turns clockwise on a y-down output.
    SDL_RenderCopyExF(renderer, texture.texture, nullptr, &area, -angle, &centre, SDL_FLIP_NONE);
}

void Renderer::DrawSprite(const Sprite& sprite, const Rect& destination, Vector2 pivot, float angle, Color tint) {
    SDL_Rect area = ToPixels(destination);
    // Tested before the lookup, so a sprite that would not show doesn't ask the cache for a
    // texture.
    if (area.w <= 0 || area.h <= 0 || ClippedAway()) return;
    DrawSprite(textures->Get(sprite, area.w, area.h), destination, pivot, angle, tint);
}

void Renderer::DrawGeometry(TextureHandle texture, std::span<const Vertex> vertices, std::span<const int> indices) {
    if (vertices.empty() || indices.size() < 3 || ClippedAway()) return;
    // Indices are checked before any drawing because the software paths use them to read the
    // vertex buffer directly. One bad index drops the whole call, not just its triangle.
    for (int index : indices)
        if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) {
            Console::Report(ConsoleSeverity::Error, "Cannot draw triangles with the vertex index " +
                                                        std::to_string(index) + " of " +
                                                        std::to_string(vertices.size()));
            return;
        }
    // The buffer is a member that keeps its storage between calls. DrawIntoSurface reads it too,
    // so it must be filled before that call.
    vertexBuffer.resize(vertices.size());
    bool opaque = true;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        vertexBuffer[i] = SDL_Vertex{{v.position.x, v.position.y},
                                     {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
                                     {v.uv.x, v.uv.y}};
        // Judged after conversion to bytes, so an alpha of 0.999, which rounds to 255, still
        // counts as opaque.
        opaque = opaque && vertexBuffer[i].color.a == SDL_ALPHA_OPAQUE;
    }
    // Drops indices that don't complete a triangle: 8 become 6.
    const auto count = static_cast<int>(indices.size() - indices.size() % 3);
    if (texture.texture && DrawIntoSurface(texture.texture, indices.first(static_cast<std::size_t>(count)))) return;
    // Opaque colours blend to themselves; without blending the software renderer writes
    // them straight into the target instead of through a surface per triangle.
    const bool blend = texture.texture || !opaque;
    // The cache exists only together with a surface, which is why the surface can be dereferenced
    // here.
    if (!blend && opaqueFill && OpaqueFillCache::Worthwhile(vertexBuffer, *surface)) {
        const SDL_Rect cut = clips.empty() ? SDL_Rect{} : SDL_Rect{clips.back().x, clips.back().y, clips.back().w, clips.back().h};
        if (opaqueFill->Draw(renderer, *surface, vertexBuffer, indices.first(static_cast<std::size_t>(count)),
                             clips.empty() ? nullptr : &cut))
            return;
    }
    if (!blend) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer, texture.texture, vertexBuffer.data(), static_cast<int>(vertexBuffer.size()),
                       indices.data(), count);
    // FillRect draws with the renderer's current blend mode, so leaving it off would make later
    // translucent fills overwrite what lies below.
    if (!blend) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

// SDL's software rasteriser spends most of its time per pixel on generic format and
// division work; textured triangles into our own surface are drawn here instead.
const SDL_Surface* Renderer::BlendedPixelsOf(SDL_Texture* texture) const {
    // Returns the texture's pixels only if they can be blended into the surface by hand: headless,
    // in the expected 32-bit format, without locking and with ordinary alpha blending. Null tells
    // the caller to leave the work to SDL.
    const SDL_Surface* pixels = surface ? textures->PixelsOf(texture) : nullptr;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    if (!pixels || surface->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(surface) ||
        SDL_GetTextureBlendMode(texture, &mode) != 0 || mode != SDL_BLENDMODE_BLEND)
        return nullptr;
    return pixels;
}

// Without a clip this reads the surface, so it may be called only when there is one. Both callers
// first get a non-null result from BlendedPixelsOf, which ensures that.
Renderer::ClipArea Renderer::DrawnArea() const { return clips.empty() ? ClipArea{0, 0, surface->w, surface->h} : clips.back(); }

// True means that the triangles are dealt with, including those SDL was given; false means nothing
// was drawn and the caller must do it.
bool Renderer::DrawIntoSurface(SDL_Texture* texture, std::span<const int> indices) {
    const SDL_Surface* pixels = BlendedPixelsOf(texture);
    if (!pixels) return false;
    const ClipArea drawn = DrawnArea();
    const SDL_Rect clip{drawn.x, drawn.y, drawn.w, drawn.h};
    SDL_Rect inside{};
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    // With no visible area there is nothing to draw, and true stops the caller from trying again
    // through SDL.
    if (!SDL_IntersectRect(&clip, &whole, &inside)) return true;
    // Runs of triangles go alternately here and to SDL, in order; what SDL has queued is
    // flushed before drawing over it.
    auto drawable = [&](std::size_t i) { return CanDrawSoftwareTriangle(vertexBuffer, &indices[i], *pixels); };
    // If triangles 0 and 1 can be drawn here, 2 can't and 3 can, the runs cover indices 0 to 5, 6
    // to 8 and 9 to 11. The caller has trimmed the count to a multiple of 3, so a run never ends
    // inside a triangle.
    for (std::size_t start = 0; start < indices.size();) {
        const bool own = drawable(start);
        std::size_t end = start + 3;
        while (end < indices.size() && drawable(end) == own) end += 3;
        const std::span<const int> run = indices.subspan(start, end - start);
        if (own) {
            SDL_RenderFlush(renderer);
            DrawSoftwareTriangles(*surface, inside, *pixels, vertexBuffer, run);
        } else {
            SDL_RenderGeometry(renderer, texture, vertexBuffer.data(), static_cast<int>(vertexBuffer.size()), run.data(),
                               static_cast<int>(run.size()));
        }
        start = end;
    }
    return true;
}

// SDL's software copies spend most of their time on generic per-pixel work; upright copies
// it blends exactly, wholly within the drawn part, are drawn here instead. SDL cuts the
// others with its own rounding, so they stay with it.
bool Renderer::BlitIntoSurface(SDL_Texture* texture, const SDL_Rect& area, SDL_Color tint) {
    const SDL_Surface* pixels = blits ? BlendedPixelsOf(texture) : nullptr;
    if (!pixels || !SoftwareBlits::Exact(*pixels, area, tint)) return false;
    const ClipArea drawn = DrawnArea();
    // With a drawn part 100 wide, a copy at x = 90 that is 20 wide ends at 110 and goes to SDL.
    if (area.x < drawn.x || area.y < drawn.y || area.x + area.w > drawn.x + drawn.w || area.y + area.h > drawn.y + drawn.h)
        return false;
    // What SDL has queued lies below this copy.
    SDL_RenderFlush(renderer);
    // A false result passes on to DrawSprite, which then copies through SDL.
    return blits->Draw(*surface, *pixels, area, tint);
}

void Renderer::DrawText(std::string_view text, const TextStyle& style, const Rect& box, Vector2 pivot, float angle) {
    if (text.empty() || ClippedAway()) return;
    TTF_Font* font = fonts->Get(FontCache::DefaultFontPath(), style.pixelSize);
    if (!font) return;
    const auto wrapWidth = static_cast<int>(std::max(0.0f, std::nearbyint(box.width)));
    TextureHandle lines = texts->Get(font, text, style, wrapWidth);
    if (!lines) return;
    // Relies on the anchors being numbered row by row, three to a row: 5 gives column 2 and row 1,
    // the right end of the middle row.
    const int anchor = static_cast<int>(style.alignment);
    const float x = box.x + PlaceInBand(anchor % 3, box.width, static_cast<float>(lines.width));
    const float y = box.y + PlaceInBand(anchor / 3, box.height, static_cast<float>(lines.height));
    if (angle != 0) {
        const SDL_FRect area{x, y, static_cast<float>(lines.width), static_cast<float>(lines.height)};
        // SDL wants the centre relative to the text's own rectangle, while the pivot belongs to
        // the box. For a box at 100, 200 wide, with pivot 0.5 and centred text 50 wide, the text
        // starts at 175 and the centre is 100 + 100 - 175 = 25.
        const SDL_FPoint centre{box.x + pivot.x * box.width - x, box.y + pivot.y * box.height - y};
        SDL_RenderCopyExF(renderer, lines.texture, nullptr, &area, -angle, &centre, SDL_FLIP_NONE);
        return;
    }
    // Whole pixels keep the glyphs' edges as the font library drew them.
    SDL_Rect area{static_cast<int>(std::nearbyint(x)), static_cast<int>(std::nearbyint(y)), lines.width, lines.height};
    SDL_RenderCopy(renderer, lines.texture, nullptr, &area);
}

void Renderer::PushClip(const Rect& pixels) {
    SDL_Rect area = ToPixels(pixels);
    ClipArea cut{area.x, area.y, area.w, area.h};
    // The first clip is cut to the output, and later ones to the area around them, so a nested
    // clip can only shrink what is drawn.
    const ClipArea outer = clips.empty() ? ClipArea{0, 0, Width(), Height()} : clips.back();
    const int left = std::max(cut.x, outer.x), top = std::max(cut.y, outer.y);
    const int right = std::min(cut.x + cut.w, outer.x + outer.w), bottom = std::min(cut.y + cut.h, outer.y + outer.h);
    // Areas that don't meet give a negative size: a cut from 120 to 150 within 0 to 100 has width
    // 100 - 120 = -20. It is pushed all the same, so that each PopClip still matches its PushClip.
    clips.push_back({left, top, right - left, bottom - top});
    ApplyClip();
}

void Renderer::PopClip() {
    // A pop with nothing pushed leaves the stack empty and the output unclipped.
    if (!clips.empty()) clips.pop_back();
    ApplyClip();
}

// SDL takes an empty rectangle as no clip at all, so an empty cut draws nothing instead.
void Renderer::ApplyClip() {
    if (clips.empty() || ClippedAway()) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    const SDL_Rect area{clips.back().x, clips.back().y, clips.back().w, clips.back().h};
    SDL_RenderSetClipRect(renderer, &area);
}

void Renderer::EndFrame() {
    // Discards clips that were never popped, so they can't cut the next frame.
    clips.clear();
    ApplyClip();
    texts->EndFrame();
    // The copy has to be taken before presenting, because the contents of the back buffer aren't
    // dependable afterwards.
    if (keepLastFrame) CaptureFrame();
    SDL_RenderPresent(renderer);
}

void Renderer::CaptureFrame() {
    const int width = Width();
    const int height = Height();
    // The surface is reused until the output size changes. If a new one can't be made, the pointer
    // stays null and SaveLastFrame reports that there is no frame.
    if (!lastFrame || lastFrame->w != width || lastFrame->h != height) {
        if (lastFrame) SDL_FreeSurface(lastFrame);
        lastFrame = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!lastFrame) {
            ReportSdlError("Cannot keep the frame");
            return;
        }
    }
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, lastFrame->pixels, lastFrame->pitch) != 0)
        ReportSdlError("Cannot read the frame");
}

// Writes the most recent copy made by CaptureFrame, so EndFrame must have run with `keepLastFrame`
// set beforehand.
bool Renderer::SaveLastFrame(const std::string& path) const {
    if (!lastFrame) {
        Console::Report(ConsoleSeverity::Error, "Cannot write the screenshot '" + path + "': no frame was drawn");
        return false;
    }
    if (IMG_SavePNG(lastFrame, path.c_str()) != 0) {
        ReportSdlError("Cannot write the screenshot '" + path + "'");
        return false;
    }
    return true;
}

} // namespace Engine
