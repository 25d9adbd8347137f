#pragma once
// Searches of all loaded scenes (the active one, then the persistent one), roots in order,
// each depth first. Inactive objects only when asked.
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <vector>

namespace Engine {

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    SceneManager::ForEachLoadedScene([&](Scene& scene) {
        for (const auto& root : scene.Roots()) {
            if (found) return;
            found = root->GetComponentInChildren<T>(includeInactive);
        }
    });
    return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> found;
    SceneManager::ForEachLoadedScene([&](Scene& scene) {
        for (const auto& root : scene.Roots())
            for (T* match : root->GetComponentsInChildren<T>(includeInactive)) found.push_back(match);
    });
    return found;
}

} // namespace Engine
