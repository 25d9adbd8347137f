/*
 * Stores properties in small lists, one per value type, searched from the front by id; the
 * overloads taking a name look up the id and forward. Reading a property that is absent gives a
 * default and adds nothing. Palette colours are computed on request from the index property and
 * the gradient list.
 */
#include "engine/render/Material.h"

#include "engine/animation/ColorLerp.h"
#include "engine/render/Shader.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Material::Material(std::string name, MaterialKind materialKind) : Object(std::move(name)), kind(materialKind) {
    // Without this entry an unset colour would read as clear, like other absent colours, and not
    // as white.
    SetColor(ColorId(), Engine::Color::White());
}

// The property lists are copied, so later changes to one material do not reach the other, while
// both refer to the same sprite. Copying a copy appends the suffix again.
std::shared_ptr<Material> Material::Copy() const {
    auto copy = std::make_shared<Material>(Name() + " (Instance)", kind);
    copy->mainTexture = mainTexture;
    copy->colors = colors;
    copy->floats = floats;
    copy->vectors = vectors;
    copy->textures = textures;
    copy->palettes = palettes;
    return copy;
}

int Material::ColorId() {
    // Looked up on the first call and kept, so later calls skip the search by name.
    static const int id = Shader::PropertyToID(ColorProperty);
    return id;
}

int Material::MainTextureId() {
    static const int id = Shader::PropertyToID(MainTextureProperty);
    return id;
}

template <class T>
void Material::Put(std::vector<Slot<T>>& slots, int id, const T& value) {
    // Overwriting in place keeps each id at most once per list. The same id may still stand in
    // several lists, for example as a colour and as a float.
    for (auto& slot : slots)
        if (slot.id == id) {
            slot.value = value;
            return;
        }
    slots.push_back({id, value});
}

template <class T>
const T* Material::Find(const std::vector<Slot<T>>& slots, int id) {
    // The pointer leads into the list, so it must be used before the next Put, which may move the
    // entries.
    for (const auto& slot : slots)
        if (slot.id == id) return &slot.value;
    return nullptr;
}

void Material::SetColor(int id, Engine::Color value) { Put(colors, id, value); }
void Material::SetColor(std::string_view name, Engine::Color value) { SetColor(Shader::PropertyToID(name), value); }
Color Material::GetColor(int id) const {
    const Engine::Color* found = Find(colors, id);
    return found ? *found : Engine::Color::Clear();
}
Color Material::GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }

void Material::SetFloat(int id, float value) { Put(floats, id, value); }
void Material::SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
float Material::GetFloat(int id) const {
    const float* found = Find(floats, id);
    return found ? *found : 0.0f;
}
float Material::GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }

void Material::SetVector(int id, Vector4 value) { Put(vectors, id, value); }
void Material::SetVector(std::string_view name, Vector4 value) { SetVector(Shader::PropertyToID(name), value); }
Vector4 Material::GetVector(int id) const {
    const Vector4* found = Find(vectors, id);
    return found ? *found : Vector4();
}
Vector4 Material::GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }

bool Material::HasProperty(int id) const {
    // The colour property is present from construction. A texture property counts once its offset
    // or scale has been set; the main one also counts when it has a sprite.
    return Find(colors, id) || Find(floats, id) || Find(vectors, id) || Find(textures, id) ||
           (id == MainTextureId() && mainTexture.Exists());
}
bool Material::HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }

Material::TextureTransform Material::TextureOf(int id) const {
    const TextureTransform* found = Find(textures, id);
    return found ? *found : TextureTransform{};
}

void Material::SetTextureOffset(int id, Vector2 value) {
    // Offset and scale share one entry, so the present pair is read first to keep the scale. On a
    // first write the scale is the default of one.
    TextureTransform transform = TextureOf(id);
    transform.offset = value;
    Put(textures, id, transform);
}
void Material::SetTextureOffset(std::string_view name, Vector2 value) { SetTextureOffset(Shader::PropertyToID(name), value); }
Vector2 Material::GetTextureOffset(int id) const { return TextureOf(id).offset; }
Vector2 Material::GetTextureOffset(std::string_view name) const { return GetTextureOffset(Shader::PropertyToID(name)); }

void Material::SetTextureScale(int id, Vector2 value) {
    TextureTransform transform = TextureOf(id);
    transform.scale = value;
    Put(textures, id, transform);
}
void Material::SetTextureScale(std::string_view name, Vector2 value) { SetTextureScale(Shader::PropertyToID(name), value); }
Vector2 Material::GetTextureScale(int id) const { return TextureOf(id).scale; }
Vector2 Material::GetTextureScale(std::string_view name) const { return GetTextureScale(Shader::PropertyToID(name)); }

float Material::PaletteIndex() const {
    if (palettes.empty()) return 0;
    static const int indexId = Shader::PropertyToID(IndexProperty);
    const float index = GetFloat(indexId);
    // With 3 palettes, 5 becomes 2 and -1 becomes 0. Infinity gives 0, not the last palette. NaN
    // must be caught because clamp would let it through, and converting it to an array position is
    // undefined.
    return std::isfinite(index) ? std::clamp(index, 0.0f, static_cast<float>(palettes.size() - 1)) : 0.0f;
}

Color Material::PaletteColorAt(float height) const {
    if (palettes.empty()) return Engine::Color::White();
    const float index = PaletteIndex();
    // Index 1.25 gives lower 1 and fraction 0.25: a quarter of the way from palette 1 to palette
    // 2.
    const auto lower = static_cast<std::size_t>(std::floor(index));
    const float fraction = index - static_cast<float>(lower);
    const Engine::Color below = palettes[lower].Evaluate(height);
    // Besides saving a blend, this keeps lower + 1 in range: at the last palette the clamped index
    // is whole, so the fraction is 0.
    if (fraction <= 0) return below;
    return LerpColor(below, palettes[lower + 1].Evaluate(height), fraction);
}

} // namespace Engine
