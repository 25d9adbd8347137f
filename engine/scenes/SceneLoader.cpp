/*
 * Creates a new Scene under the given name and hands its ownership to the caller.
 */
#include "engine/scenes/SceneLoader.h"

#include "engine/scenes/Scene.h"

namespace Engine {

std::unique_ptr<Scene> SceneLoader::BuildScene(const std::string& name, const std::filesystem::path&) {
    return std::make_unique<Scene>(name);
}

} // namespace Engine
