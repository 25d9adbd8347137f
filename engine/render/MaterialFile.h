#pragma once
// Materials as built-in resources: "NAME.mat" under the assets folder, a JSON object
//   {"kind": "Sprite" | "PaletteBackground", "texture": "Sprites/spark",
//    "color": {"r": 1, "g": 1, "b": 1, "a": 1}, "textureOffset": [0, 0], "textureScale": [1, 1],
//    "floats": {"_Index": 0}, "colors": {"_Tint": {...}}, "vectors": {"_Speed": [1, 0, 0, 0]},
//    "palettes": [[{bottom colour}, ..., {top colour}], ...]}
// with every key optional. The texture names a sprite resource. Bad files fail with a
// FormatException naming the file and the key.
#include "engine/render/Material.h"

#include <memory>
#include <string>

namespace Engine {

std::shared_ptr<Material> ReadMaterial(const std::string& json, const std::string& name);
// The material resource at the path, shared; null for an empty path. Throws
// ArgumentException when there is none.
std::shared_ptr<Material> LoadSharedMaterial(const std::string& path);

} // namespace Engine
