#pragma once
// Drawing over SDL2's renderer, into a window or, headless, into a software surface that
// needs no display and gives the same pixels run after run. Coordinates are pixels of the
// output, origin at the top left, y down. What cannot be drawn (a missing image or font)
// is reported once and drawn as nothing.
#include "engine/math/Rect.h"
#include "engine/render/Color.h"
#include "engine/render/TextStyle.h"

#include <memory>
#include <string>
#include <string_view>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;
struct SDL_Rect;

namespace Engine {

class FontCache;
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

    void BeginFrame(Color background);
    void FillRect(const Rect& pixels, Color color);
    // A PNG or SVG image stretched over the rectangle, its colours multiplied by the tint.
    void DrawImage(const std::string& path, const Rect& pixels, Color tint);
    void DrawText(std::string_view text, const TextStyle& style, const Rect& box);
    // Keeps a copy of the frame when asked to, then shows it.
    void EndFrame();

    // From the next EndFrame on, each frame is copied so that it can be saved.
    void SetKeepLastFrame(bool keep) { keepLastFrame = keep; }
    // The last kept frame (ARGB8888), or null before the first one.
    const SDL_Surface* LastFrame() const { return lastFrame; }
    // Writes the last kept frame as PNG; false, with the reason reported, when there is
    // none or the file cannot be written.
    bool SaveLastFrame(const std::string& path) const;

    TextureCache& Textures() { return *textures; }
    FontCache& Fonts() { return *fonts; }

private:
    Renderer(SDL_Renderer* renderer, SDL_Surface* surface);
    void CaptureFrame();

    SDL_Renderer* renderer;
    SDL_Surface* surface; // the headless target; null for a window
    SDL_Surface* lastFrame = nullptr;
    bool keepLastFrame = false;
    std::unique_ptr<TextureCache> textures;
    std::unique_ptr<FontCache> fonts;
};

} // namespace Engine
