/*
 * Turns the JSON text of a material into a Material object. ReadMaterial parses the text and hands
 * the root to MaterialReader, which walks the keys, checks the shape of each value and passes it
 * to the matching setter. The first problem throws, so a caller gets a complete material or none.
 * A static initialiser registers ReadMaterial for ".mat" files, while LoadSharedMaterial goes the
 * other way, asking Resources for a material by path and returning shared ownership of it.
 */
#include "engine/render/MaterialFile.h"

#include "engine/assets/AssetLoaders.h"
#include "engine/assets/Resources.h"
#include "engine/base/Exceptions.h"
#include "engine/render/Sprite.h"

#include <nlohmann/json.hpp>

namespace Engine {
namespace {
using Json = nlohmann::json;

// Holds only a reference to the name, so a reader must not outlive the string. ReadMaterial uses
// it as a temporary within one statement.
struct MaterialReader {
    const std::string& name;

    [[noreturn]] void Fail(const std::string& key, const std::string& problem) const {
        throw FormatException("Material '" + name + "', key '" + key + "': " + problem);
    }

    float Number(const Json& value, const std::string& key) const {
        if (!value.is_number()) Fail(key, "must be a number");
        return value.get<float>();
    }

    // A channel that is absent keeps the default of Color. Values aren't limited to 0..1 here, so
    // 2 is stored as 2.
    Color ReadColor(const Json& value, const std::string& key) const {
        if (!value.is_object()) Fail(key, "must be an object of r, g, b and a");
        Color color;
        for (const auto& [channel, number] : value.items()) {
            float n = Number(number, key + "." + channel);
            if (channel == "r") color.r = n;
            else if (channel == "g") color.g = n;
            else if (channel == "b") color.b = n;
            else if (channel == "a") color.a = n;
            else Fail(key, "unknown channel '" + channel + "'");
        }
        return color;
    }

    // Components that the list leaves out become 0: with `least` 1, [3] reads as (3, 0, 0, 0). An
    // empty list fails whenever `least` is above 0.
    Vector4 ReadVector(const Json& value, const std::string& key, std::size_t least) const {
        if (!value.is_array() || value.size() < least || value.size() > 4) Fail(key, "must be a list of numbers");
        float n[4] = {0, 0, 0, 0};
        for (std::size_t i = 0; i < value.size(); ++i) n[i] = Number(value[i], key);
        return {n[0], n[1], n[2], n[3]};
    }

    // Each palette lists its colours from the bottom of the picture to the top, evenly spaced.
    std::vector<Gradient> ReadPalettes(const Json& value, const std::string& key) const {
        if (!value.is_array()) Fail(key, "must be a list of palettes");
        std::vector<Gradient> palettes;
        for (std::size_t i = 0; i < value.size(); ++i) {
            // Names the palette by position, so a bad red channel in the second one is reported as
            // "palettes[1].r".
            const std::string where = key + "[" + std::to_string(i) + "]";
            // A palette needs at least one colour, though the outer list may be empty.
            if (!value[i].is_array() || value[i].empty()) Fail(where, "must be a list of colours");
            std::vector<Color> colors;
            for (const auto& item : value[i]) colors.push_back(ReadColor(item, where));
            palettes.push_back(Gradient::Through(colors));
        }
        return palettes;
    }

    // Calls `read` with the property name, its value and a dotted path for errors, such as
    // "floats._Index".
    template <class Read>
    void EachNamed(const Json& value, const std::string& key, Read read) const {
        if (!value.is_object()) Fail(key, "must be an object of property names");
        for (const auto& [property, item] : value.items()) read(property, item, key + "." + property);
    }

    std::shared_ptr<Material> Read(const Json& root) const {
        if (!root.is_object()) Fail("", "must be a JSON object");
        auto material = std::make_shared<Material>(name);
        // The default JSON object sorts its keys, so the setters run alphabetically rather than in
        // file order: "color" is applied before "kind", and "kind" before "palettes". No branch
        // may count on another having run first.
        for (const auto& [key, value] : root.items()) {
            if (key == "kind") {
                // Comparing a value that isn't a string with text is simply unequal, so a number
                // here ends in the same failure as an unknown name.
                if (value == "Sprite") material->SetKind(MaterialKind::Sprite);
                else if (value == "PaletteBackground") material->SetKind(MaterialKind::PaletteBackground);
                else Fail(key, "must be \"Sprite\" or \"PaletteBackground\"");
            } else if (key == "texture") {
                if (!value.is_string()) Fail(key, "must name a sprite");
                // This loads another resource while the material itself is still being read.
                Sprite* sprite = Resources::Load<Sprite>(value.get<std::string>());
                if (!sprite) Fail(key, "no sprite '" + value.get<std::string>() + "'");
                material->SetMainTexture(sprite);
            } else if (key == "color") {
                material->SetColor(ReadColor(value, key));
            } else if (key == "textureOffset") {
                Vector4 v = ReadVector(value, key, 2);
                material->SetMainTextureOffset({v.x, v.y});
            } else if (key == "textureScale") {
                Vector4 v = ReadVector(value, key, 2);
                material->SetMainTextureScale({v.x, v.y});
            } else if (key == "floats") {
                EachNamed(value, key, [&](const std::string& p, const Json& item, const std::string& where) {
                    material->SetFloat(p, Number(item, where));
                });
            } else if (key == "colors") {
                EachNamed(value, key, [&](const std::string& p, const Json& item, const std::string& where) {
                    material->SetColor(p, ReadColor(item, where));
                });
            } else if (key == "palettes") {
                material->SetPalettes(ReadPalettes(value, key));
            } else if (key == "vectors") {
                EachNamed(value, key, [&](const std::string& p, const Json& item, const std::string& where) {
                    material->SetVector(p, ReadVector(item, where, 1));
                });
            } else {
                // Rejecting unknown keys turns a misspelt optional key into an error instead of a
                // silently missing setting.
                Fail(key, "unknown key");
            }
        }
        return material;
    }
};

// The variable exists only so that its initialiser registers the loader during static
// initialisation. The material takes the file name without its extension, so "spark.mat" becomes
// "spark".
[[maybe_unused]] const bool registered = [] {
    AssetLoaders::Register<Material>("Material", {".mat"},
                                     [](const std::string& bytes, const std::filesystem::path& file) {
                                         return ReadMaterial(bytes, file.stem().string());
                                     });
    return true;
}();

} // namespace

std::shared_ptr<Material> ReadMaterial(const std::string& json, const std::string& name) {
    // The last argument turns off the parser's own exceptions. Broken text comes back as a
    // discarded value and is reported as a FormatException like the other errors.
    Json root = Json::parse(json, nullptr, false);
    if (root.is_discarded()) throw FormatException("Material '" + name + "': not valid JSON");
    return MaterialReader{name}.Read(root);
}

} // namespace Engine

namespace Engine {

std::shared_ptr<Material> LoadSharedMaterial(const std::string& path) {
    if (path.empty()) return nullptr;
    auto* material = Resources::Load<Material>(path);
    if (!material) throw ArgumentException("No material '" + path + "'");
    // Joins the ownership that already exists instead of starting a second count on the same
    // object, which would delete it twice. The resource must already be held by a shared_ptr.
    return std::static_pointer_cast<Material>(material->shared_from_this());
}

} // namespace Engine
