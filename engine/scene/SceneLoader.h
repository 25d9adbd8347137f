#pragma once
// Builds scenes and templates from their JSON descriptions:
//   {"objects": [object...]}                        a scene
//   {"name": "Ball", "active": true, "tag": "Player", "layer": 0,
//    "transform": {"position": [x, y, z], "rotation": [x, y, z] or z, "scale": [x, y, z]},
//    "rectTransform": {"anchorMin": [x, y], "anchorMax": [x, y], "pivot": [x, y],
//                      "anchoredPosition": [x, y], "sizeDelta": [x, y], "rotation": ..., "scale": ...},
//    "components": [{"type": "Registered.Type.Name", "enabled": true,
//                    "fields": {"speed": 2.5, "target": {"ref": "Root/Child"}},
//                    "events": {"onClick": [{"ref": "Root/Audio", "method": "Play"}]}}],
//    "children": [object...]}                         an object, and a template
// A reference names an object by its path from the root of the scene (or template); a field
// of a component type takes the first component of that type on the object. A field of an
// asset type (a clip, a sprite), or a list of them, names each asset by its resource path:
// "clip": "Sounds/wall"; a path without a resource fails the build. An event of a component
// (registered as an instance event) calls, for each listener, a method of the first
// component on the named object that has one by that name taking the event's arguments or
// none; a listener whose object is gone is skipped.
// Every object and component is created and every field set before any Awake runs (the
// caller's AwakeScope). A wrong description throws FormatException naming the file, the
// object path and the field; nothing of a failed build remains.
#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

namespace Engine {

class GameObject;
class Object;
class Scene;

class SceneLoader {
public:
    // IOException when the file cannot be read.
    static std::unique_ptr<Scene> BuildScene(const std::string& name, const std::filesystem::path& file);
    // Builds one object tree as a root of `scene`; `source` names the description in errors.
    static GameObject* BuildObjectTree(const nlohmann::json& description, Scene& scene, const std::string& source);
    // Reads a JSON file; IOException when missing, FormatException when not JSON.
    static nlohmann::json ReadJsonFile(const std::filesystem::path& file);

    // How asset fields find the asset at a resource path: nothing when the type is no asset
    // type, null when there is no such resource. The assets layer, which sits above scenes,
    // installs it when the program starts.
    using AssetLookup = std::function<std::optional<Object*>(const std::string& path, std::type_index type)>;
    static void SetAssetLookup(AssetLookup lookup);
};

} // namespace Engine
