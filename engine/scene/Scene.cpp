/*
 * Keeps an ordered list of owned root objects and their back pointers in step. Inserting a root
 * sets its scene and clears its parent; taking it out clears the scene and hands ownership to the
 * caller. Changes to the list are announced through HierarchyChanges before they are made.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/HierarchyChanges.h"

#include <algorithm>

namespace Engine {

Scene::Scene(std::string n) : name(std::move(n)) {}

Scene::~Scene() { Clear(); }

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> result;
    result.reserve(roots.size());
    for (const auto& root : roots) result.push_back(root.get());
    return result;
}

void Scene::AddRoot(std::shared_ptr<GameObject> root) { InsertRoot(std::move(root), roots.size()); }

void Scene::InsertRoot(std::shared_ptr<GameObject> root, std::size_t index) {
    HierarchyChanges::Mark();
    root->scene = this;
    root->parent = nullptr;
    // An index past the end is clamped: 9 with three roots appends at 3.
    roots.insert(roots.begin() + static_cast<std::ptrdiff_t>(std::min(index, roots.size())), std::move(root));
}

std::shared_ptr<GameObject> Scene::TakeRoot(const GameObject* root) {
    auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& r) { return r.get() == root; });
    if (it == roots.end()) return nullptr;
    HierarchyChanges::Mark();
    auto taken = std::move(*it);
    roots.erase(it);
    taken->scene = nullptr;
    return taken;
}

int Scene::RootIndex(const GameObject* root) const {
    for (std::size_t i = 0; i < roots.size(); ++i)
        if (roots[i].get() == root) return static_cast<int>(i);
    return -1;
}

void Scene::Clear() {
    HierarchyChanges::Mark();
    // Moved out first, so the scene already reads as empty while the roots are released at the end
    // of the function.
    auto dropped = std::move(roots);
    roots.clear();
    for (auto& root : dropped) root->scene = nullptr;
}

} // namespace Engine
