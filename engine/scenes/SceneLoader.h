#pragma once
// Builds scenes and templates from their JSON descriptions.
#include <filesystem>
#include <memory>
#include <string>

namespace Engine {

class Scene;

class SceneLoader {
public:
    // Builds the scene described in the file. Awake waits for the caller's AwakeScope.
    // Throws with a message naming the file, object path and field when the description
    // is wrong; nothing of a failed build remains.
    static std::unique_ptr<Scene> BuildScene(const std::string& name, const std::filesystem::path& file);
};

} // namespace Engine
