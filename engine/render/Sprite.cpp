#include "engine/render/Sprite.h"

#include "engine/assets/AssetLoaders.h"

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
    return std::shared_ptr<Sprite>(new Sprite(std::move(name), std::make_shared<const Texture2D>(texture)));
}

} // namespace Engine
