/*
 * Resolves a path to a sprite, trying the file system first and the resource loader second.
 */
#include "engine/ui/SpritePath.h"

#include "engine/assets/Resources.h"
#include "engine/base/Console.h"
#include "engine/render/Sprite.h"

#include <filesystem>

namespace Engine {

Sprite* SpriteAtPath(const std::string& path, std::shared_ptr<Sprite>& keep) {
    // Each call releases the sprite the last one kept, so `keep` ends up empty unless a file is
    // loaded.
    keep.reset();
    if (path.empty()) return nullptr;
    const std::filesystem::path file(path);
    std::error_code error;
    // With an error code a failed check does not throw; the path goes on to the resource lookup.
    if (file.has_extension() && std::filesystem::is_regular_file(file, error)) {
        keep = std::make_shared<Sprite>(file);
        return keep.get();
    }
    Sprite* found = Resources::Load<Sprite>(path);
    if (!found) Console::Report(ConsoleSeverity::Warning, "There is no sprite '" + path + "'");
    return found;
}

} // namespace Engine
