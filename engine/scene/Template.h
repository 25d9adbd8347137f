#pragma once
// An object template ("prefab"): the JSON form of one object tree (see SceneLoader.h),
// loaded as an asset and copied into the scene with Instantiate.
#include "engine/base/Object.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class GameObject;
class Transform;

class Template : public Object {
public:
    // IOException when the file is missing; FormatException when it is not JSON.
    static std::shared_ptr<Template> Load(const std::filesystem::path& file);
    // `source` names the description in error messages.
    static std::shared_ptr<Template> FromText(std::string_view json, std::string source);

    const nlohmann::json& Description() const { return *description; }
    const std::string& Source() const { return source; }

    Template(std::shared_ptr<const nlohmann::json> description, std::string source);

private:
    std::shared_ptr<const nlohmann::json> description;
    std::string source;
};

// Builds a copy of the template under the parent (local values from the template) or as a
// root of the active scene; its Awake and OnEnable run before this returns. A wrong
// description throws FormatException and leaves nothing behind.
GameObject* Instantiate(const Template& original, Transform* parent = nullptr);

} // namespace Engine
