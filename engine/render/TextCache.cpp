/*
 * Renders wrapped text into SDL textures and reuses them. Get looks an entry up by a key that
 * borrows the caller's text, stamps it with the current frame, and renders only on a miss;
 * EndFrame destroys stale entries and then advances the frame. The cache owns the textures, so a
 * returned handle must not be destroyed by the caller or kept beyond the entry's eviction.
 */
#include "engine/render/TextCache.h"

#include "engine/base/Console.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

Uint8 ToByte(float channel) {
    return static_cast<Uint8>(std::nearbyint(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

int WrapAlignment(TextAnchor anchor) {
    // The anchors run in rows of left, centre and right, so the remainder is the horizontal
    // position: MiddleRight is 5, and 5 % 3 = 2.
    switch (static_cast<int>(anchor) % 3) {
    case 1: return TTF_WRAPPED_ALIGN_CENTER;
    case 2: return TTF_WRAPPED_ALIGN_RIGHT;
    default: return TTF_WRAPPED_ALIGN_LEFT;
    }
}

// Channels are rounded to bytes first, so colours that differ by less than a byte step can share
// an entry. Opaque red packs to 0xFF0000FF.
std::uint32_t Packed(Color c) {
    return static_cast<std::uint32_t>(ToByte(c.r)) << 24 | static_cast<std::uint32_t>(ToByte(c.g)) << 16 |
           static_cast<std::uint32_t>(ToByte(c.b)) << 8 | ToByte(c.a);
}

} // namespace

TextCache::~TextCache() {
    for (auto& [key, entry] : entries) SDL_DestroyTexture(entry.texture.texture);
}

TextureHandle TextCache::Get(TTF_Font* font, std::string_view text, const TextStyle& style, int wrapWidth) {
    const KeyView view{text, style.pixelSize, Packed(style.color), static_cast<int>(style.alignment), wrapWidth};
    if (auto found = entries.find(view); found != entries.end()) {
        found->second.lastFrame = frame;
        return found->second.texture;
    }
    TTF_SetFontWrappedAlign(font, WrapAlignment(style.alignment));
    const std::string content(text);
    // The text is rendered opaque, and the style's alpha is set on the texture below, so that it
    // applies once.
    const SDL_Color color{ToByte(style.color.r), ToByte(style.color.g), ToByte(style.color.b), 255};
    SDL_Surface* lines = TTF_RenderUTF8_Blended_Wrapped(font, content.c_str(), color, static_cast<Uint32>(wrapWidth));
    if (!lines) {
        Console::Report(ConsoleSeverity::Error, "Cannot draw the text '" + content + "': " + TTF_GetError());
        return {};
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, lines);
    TextureHandle handle{texture, lines->w, lines->h};
    SDL_FreeSurface(lines);
    if (!texture) {
        Console::Report(ConsoleSeverity::Error, "Cannot make a texture of the text '" + content + "': " + SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(texture, ToByte(style.color.a));
    // The stored key takes its own copy of the text, as the view's characters belong to the
    // caller.
    entries.emplace(Key{content, std::get<1>(view), std::get<2>(view), std::get<3>(view), wrapWidth},
                    Entry{handle, frame});
    return handle;
}

void TextCache::EndFrame() {
    std::erase_if(entries, [this](const auto& item) {
        // lastFrame is never ahead of frame, so the unsigned difference cannot wrap. An entry last
        // drawn in frame 10 goes at the end of frame 70.
        if (frame - item.second.lastFrame < static_cast<std::uint64_t>(EvictAfterFrames)) return false;
        SDL_DestroyTexture(item.second.texture.texture);
        return true;
    });
    ++frame;
}

} // namespace Engine
