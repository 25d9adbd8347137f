#include "engine/render/Renderer.h"

#include "engine/base/Console.h"
#include "engine/render/FontCache.h"
#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

Uint8 ToByte(float channel) {
    return static_cast<Uint8>(std::nearbyint(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

// Rounds the edges rather than the origin and size, so rectangles that touch in canvas
// units touch in pixels too.
SDL_Rect ToPixels(const Rect& r) {
    int left = static_cast<int>(std::nearbyint(r.x));
    int top = static_cast<int>(std::nearbyint(r.y));
    int right = static_cast<int>(std::nearbyint(r.x + r.width));
    int bottom = static_cast<int>(std::nearbyint(r.y + r.height));
    return {left, top, right - left, bottom - top};
}

void ReportSdlError(const std::string& what) {
    Console::Report(ConsoleSeverity::Error, what + ": " + SDL_GetError());
}

int WrapAlignment(TextAnchor anchor) {
    switch (static_cast<int>(anchor) % 3) {
    case 1: return TTF_WRAPPED_ALIGN_CENTER;
    case 2: return TTF_WRAPPED_ALIGN_RIGHT;
    default: return TTF_WRAPPED_ALIGN_LEFT;
    }
}

// The offset that places `used` within `available`: 0 at the start, half the rest in the
// middle, all of it at the end.
float PlaceInBand(int band, float available, float used) {
    return (available - used) * static_cast<float>(band) / 2.0f;
}

} // namespace

Renderer::Renderer(SDL_Renderer* target, SDL_Surface* headlessSurface)
    : renderer(target), surface(headlessSurface), textures(std::make_unique<TextureCache>(target)),
      fonts(std::make_unique<FontCache>()) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

Renderer::~Renderer() {
    textures.reset();
    fonts.reset();
    SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    if (lastFrame) SDL_FreeSurface(lastFrame);
}

std::unique_ptr<Renderer> Renderer::CreateForWindow(SDL_Window* window) {
    SDL_Renderer* target = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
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
        SDL_FreeSurface(target);
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(software, target));
}

int Renderer::Width() const {
    int width = 0;
    SDL_GetRendererOutputSize(renderer, &width, nullptr);
    return width;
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
    if (area.w <= 0 || area.h <= 0) return;
    SDL_SetRenderDrawColor(renderer, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
    SDL_RenderFillRect(renderer, &area);
}

void Renderer::DrawImage(const std::string& path, const Rect& pixels, Color tint) {
    SDL_Rect area = ToPixels(pixels);
    if (area.w <= 0 || area.h <= 0) return;
    SDL_Texture* texture = textures->Get(path, area.w, area.h);
    if (!texture) return;
    SDL_SetTextureColorMod(texture, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
    SDL_SetTextureAlphaMod(texture, ToByte(tint.a));
    SDL_RenderCopy(renderer, texture, nullptr, &area);
}

void Renderer::DrawText(std::string_view text, const TextStyle& style, const Rect& box) {
    if (text.empty()) return;
    TTF_Font* font = fonts->Get(FontCache::DefaultFontPath(), style.pixelSize);
    if (!font) return;
    TTF_SetFontWrappedAlign(font, WrapAlignment(style.alignment));
    const std::string content(text);
    const SDL_Color color{ToByte(style.color.r), ToByte(style.color.g), ToByte(style.color.b), 255};
    const auto wrapWidth = static_cast<Uint32>(std::max(0.0f, std::nearbyint(box.width)));
    SDL_Surface* lines = TTF_RenderUTF8_Blended_Wrapped(font, content.c_str(), color, wrapWidth);
    if (!lines) {
        ReportSdlError("Cannot draw the text '" + content + "'");
        return;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, lines);
    const int anchor = static_cast<int>(style.alignment);
    Rect placed(box.x + PlaceInBand(anchor % 3, box.width, static_cast<float>(lines->w)),
                box.y + PlaceInBand(anchor / 3, box.height, static_cast<float>(lines->h)),
                static_cast<float>(lines->w), static_cast<float>(lines->h));
    SDL_FreeSurface(lines);
    if (!texture) {
        ReportSdlError("Cannot make a texture of the text '" + content + "'");
        return;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(texture, ToByte(style.color.a));
    // Whole pixels keep the glyphs' edges as the font library drew them.
    SDL_Rect area{static_cast<int>(std::nearbyint(placed.x)), static_cast<int>(std::nearbyint(placed.y)),
                  static_cast<int>(placed.width), static_cast<int>(placed.height)};
    SDL_RenderCopy(renderer, texture, nullptr, &area);
    SDL_DestroyTexture(texture);
}

void Renderer::EndFrame() {
    if (keepLastFrame) CaptureFrame();
    SDL_RenderPresent(renderer);
}

void Renderer::CaptureFrame() {
    const int width = Width();
    const int height = Height();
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
