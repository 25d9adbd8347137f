#pragma once
// Texts drawn as textures, made once per (text, style, wrap width) and kept while they are
// drawn: an entry not drawn for EvictAfterFrames frames is dropped, so a changing text
// (a counter) does not pile up textures.
#include "engine/render/TextStyle.h"
#include "engine/render/TextureHandle.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

struct SDL_Renderer;
typedef struct _TTF_Font TTF_Font;

namespace Engine {

class TextCache {
public:
    static constexpr int EvictAfterFrames = 60;

    explicit TextCache(SDL_Renderer* renderer) : renderer(renderer) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The text's lines wrapped at wrapWidth pixels, empty when they cannot be drawn.
    TextureHandle Get(TTF_Font* font, std::string_view text, const TextStyle& style, int wrapWidth);
    // Ends a frame: drops the entries that have not been drawn for a while.
    void EndFrame();
    std::size_t Count() const { return entries.size(); }

private:
    // Text, pixel size, colour (RGBA packed), alignment, wrap width.
    using Key = std::tuple<std::string, int, std::uint32_t, int, int>;
    using KeyView = std::tuple<std::string_view, int, std::uint32_t, int, int>;
    struct Less {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return View(a) < View(b);
        }
        static KeyView View(const Key& k) {
            return {std::get<0>(k), std::get<1>(k), std::get<2>(k), std::get<3>(k), std::get<4>(k)};
        }
        static const KeyView& View(const KeyView& k) { return k; }
    };
    struct Entry {
        TextureHandle texture;
        std::uint64_t lastFrame = 0;
    };

    SDL_Renderer* renderer;
    std::map<Key, Entry, Less> entries;
    std::uint64_t frame = 0;
};

} // namespace Engine
