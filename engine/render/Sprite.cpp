/*
 * Registers the loader for file sprites during static initialisation, makes sprites from pixels in
 * memory, and finds a picture's size when it is first asked for.
 */
#include "engine/render/Sprite.h"

#include "engine/assets/AssetLoaders.h"

#include <SDL_image.h>

namespace Engine {
namespace {

// The bytes are read only to prove the file readable; drawing reads it again by path.
[[maybe_unused]] const bool registered = [] {
    AssetLoaders::Register<Sprite>("Sprite", {".svg", ".png"},
                                   [](const std::string&, const std::filesystem::path& file) {
                                       return std::make_shared<Sprite>(file);
                                   });
    return true;
}();

} // namespace

std::shared_ptr<Sprite> Sprite::FromTexture(const Texture2D& texture, std::string name) {
    // The constructor is private, which std::make_shared cannot reach, hence the plain new.
    return std::shared_ptr<Sprite>(new Sprite(std::move(name), std::make_shared<const Texture2D>(texture)));
}

Vector2 Sprite::NativeSize() const {
    if (sized) return nativeSize;
    // Set before the read, so that a file that fails to load is not opened again on later calls.
    sized = true;
    if (pixels) {
        nativeSize = {static_cast<float>(pixels->Width()), static_cast<float>(pixels->Height())};
    } else if (SDL_Surface* surface = IMG_Load(file.string().c_str())) {
        nativeSize = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
        SDL_FreeSurface(surface);
    }
    return nativeSize;
}

} // namespace Engine
