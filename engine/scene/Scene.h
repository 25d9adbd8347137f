#pragma once
// A loaded scene: a name and its root objects in order. The scene owns its roots.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name; }
    std::size_t RootCount() const { return roots.size(); }
    std::vector<GameObject*> GetRootGameObjects() const;
    const std::vector<std::shared_ptr<GameObject>>& Roots() const { return roots; }

    // Ownership moves; the engine's hierarchy code is the only caller.
    void AddRoot(std::shared_ptr<GameObject> root);
    void InsertRoot(std::shared_ptr<GameObject> root, std::size_t index);
    std::shared_ptr<GameObject> TakeRoot(const GameObject* root);
    int RootIndex(const GameObject* root) const;
    // Drops every root without callbacks (engine reset only).
    void Clear();

private:
    std::string name;
    std::vector<std::shared_ptr<GameObject>> roots;
};

} // namespace Engine
