/*
 * Holds one active and one persistent scene and replaces the active one in two steps. LoadScene
 * only records a name; ApplyPendingLoad later builds that scene, swaps it in and raises the loaded
 * event. Building comes before any destruction, so a failed load leaves the current scene in
 * place. All state sits behind State(), which can be reset as a whole.
 */
#include "engine/scene/SceneManager.h"

#include "engine/base/Console.h"
#include "engine/base/Exceptions.h"
#include "engine/base/ResettableStatic.h"
#include "engine/scene/AwakeScope.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/time/Time.h"

namespace Engine {
namespace {
struct Scenes {
    std::unique_ptr<Scene> active = std::make_unique<Scene>("Untitled");
    std::unique_ptr<Scene> persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    std::optional<std::string> pending;
    std::filesystem::path directory = "assets/scenes";
    Event<Scene&> loaded;
};

Scenes& State() {
    // Never destroyed: objects in the scenes refer to engine statics as they go.
    static ResettableStatic<Scenes> scenes([](Scenes& current) {
        current.active = std::make_unique<Scene>("Untitled");
        current.persistent = std::make_unique<Scene>("DontDestroyOnLoad");
        current.pending.reset();
        current.directory = "assets/scenes";
        current.loaded.Clear();
    });
    return *scenes;
}
} // namespace

Scene& SceneManager::ActiveScene() { return *State().active; }
Scene& SceneManager::PersistentScene() { return *State().persistent; }
// The persistent scene is not counted, though ForEachLoadedScene visits it.
int SceneManager::SceneCount() { return 1; }

Scene& SceneManager::GetSceneAt(int index) {
    if (index != 0) throw ArgumentOutOfRangeException("Index was out of range. Must be non-negative and less than the scene count.");
    return ActiveScene();
}

void SceneManager::ForEachLoadedScene(const std::function<void(Scene&)>& visit) {
    visit(ActiveScene());
    visit(PersistentScene());
}

// A second request before the load is applied replaces the first.
void SceneManager::LoadScene(const std::string& name) { State().pending = name; }

std::optional<std::string> SceneManager::PendingLoad() { return State().pending; }

void SceneManager::ApplyPendingLoad() {
    auto& state = State();
    if (!state.pending) return;
    std::string name = std::move(*state.pending);
    // Cleared before building, so a failed name is not retried, and a LoadScene made by a callback
    // below stays pending for the next call.
    state.pending.reset();
    // Spans building and activation, so the Awake calls held back until Release find the new scene
    // active.
    AwakeScope awakening;
    std::unique_ptr<Scene> built;
    try {
        built = SceneLoader::BuildScene(name, state.directory / (name + ".json"));
    } catch (const std::exception& error) {
        Console::Report(ConsoleSeverity::Error, "Scene '" + name + "' couldn't be loaded: " + error.what());
        return;
    }
    ActivateBuiltScene(std::move(built));
    awakening.Release();
    Console::Report(ConsoleSeverity::Info, "Scene '" + name + "' loaded");
    // Raised after the Awake calls, and through state.active because built has been moved from.
    state.loaded.Raise(*state.active);
}

void SceneManager::ActivateBuiltScene(std::unique_ptr<Scene> scene) {
    auto& state = State();
    // Roots kept across loads move to the persistent scene; the rest are destroyed.
    for (GameObject* root : state.active->GetRootGameObjects()) {
        if (HasAny(root->GetHideFlags(), HideFlags::DontSave)) Object::DontDestroyOnLoad(root);
        else Object::DestroyImmediate(root);
    }
    auto old = std::move(state.active);
    state.active = std::move(scene);
    // What the old scene's callbacks created in it during destruction goes with it.
    for (GameObject* root : old->GetRootGameObjects()) Object::DestroyImmediate(root);
    // Runs before ApplyPendingLoad releases the Awake calls, so they see the restarted clock.
    Time::RestartLevelClock();
}

void SceneManager::SetScenesDirectory(std::filesystem::path directory) { State().directory = std::move(directory); }
const std::filesystem::path& SceneManager::ScenesDirectory() { return State().directory; }

Event<Scene&>& SceneManager::SceneLoaded() { return State().loaded; }

} // namespace Engine
