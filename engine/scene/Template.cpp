/*
 * Turns JSON text or a file into a shared, constant description and copies object trees out of it.
 * Load and FromText both end in the constructor; Instantiate then builds the tree in a scene of
 * its own and moves the finished root to its home.
 */
#include "engine/scene/Template.h"

#include "engine/base/Exceptions.h"
#include "engine/scene/AwakeScope.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"

#include <nlohmann/json.hpp>

namespace Engine {

// The base is initialised before the members, so d is still full when the name is read from it.
Template::Template(std::shared_ptr<const nlohmann::json> d, std::string s)
    : Object(d->is_object() ? d->value("name", std::string()) : std::string()), description(std::move(d)),
      source(std::move(s)) {}

std::shared_ptr<Template> Template::Load(const std::filesystem::path& file) {
    auto parsed = std::make_shared<const nlohmann::json>(SceneLoader::ReadJsonFile(file));
    return std::make_shared<Template>(std::move(parsed), file.string());
}

std::shared_ptr<Template> Template::FromText(std::string_view json, std::string source) {
    try {
        return std::make_shared<Template>(std::make_shared<const nlohmann::json>(nlohmann::json::parse(json)),
                                          std::move(source));
    } catch (const nlohmann::json::exception& error) { // a syntax error, or a number beyond a double
        throw FormatException(source + ": not valid JSON: " + error.what());
    }
}

GameObject* Instantiate(const Template& original, Transform* parent) {
    // Opened before the build and released after the root has its scene and parent.
    AwakeScope awakening;
    // If the build throws, this local scene goes with it and the home scene is untouched.
    Scene staging("Template");
    GameObject* root = SceneLoader::BuildObjectTree(original.Description(), staging, original.Source());
    Scene& home = parent ? *parent->GetGameObject()->GetScene() : SceneManager::ActiveScene();
    home.AddRoot(staging.TakeRoot(root));
    if (parent) root->SetParent(parent->GetGameObject(), false);
    awakening.Release();
    return root;
}

} // namespace Engine
