#pragma once
// The loaded scenes: the active one and the persistent one that holds the roots kept
// across loads. LoadScene (single mode) takes effect at the start of the next frame: the
// new scene is built from assets/scenes/NAME.json, the old scene's objects are destroyed
// except those kept, the level clock restarts and SceneLoaded is raised.
#include "engine/base/Event.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Engine {

class Scene;

class SceneManager {
public:
    static Scene& ActiveScene();
    // The scene of DontDestroyOnLoad and hidden persistent roots.
    static Scene& PersistentScene();
    // Loaded scenes other than the persistent one.
    static int SceneCount();
    static Scene& GetSceneAt(int index);
    // Active scene first, then the persistent one.
    static void ForEachLoadedScene(const std::function<void(Scene&)>& visit);

    // Requests a load for the next frame; a later request in the same frame replaces it.
    static void LoadScene(const std::string& name);
    static std::optional<std::string> PendingLoad();
    // Applies the pending request, if any (the runtime's step 2). A scene that cannot be
    // built is reported and the current one stays.
    static void ApplyPendingLoad();

    static void SetScenesDirectory(std::filesystem::path directory);
    static const std::filesystem::path& ScenesDirectory();

    static Event<Scene&>& SceneLoaded();

    // Swaps in a scene built elsewhere (its awakening scope still open) as a load does.
    static void ActivateBuiltScene(std::unique_ptr<Scene> scene);
};

} // namespace Engine
