#pragma once
// Sprites named in scene descriptions: a file path with its extension (kept alive in
// `keep`), else a resource path under the assets folder. Null, reported, when neither
// exists; an empty path is no sprite.
#include <memory>
#include <string>

namespace Engine {

class Sprite;

Sprite* SpriteAtPath(const std::string& path, std::shared_ptr<Sprite>& keep);

} // namespace Engine
