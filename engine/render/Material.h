#pragma once
// What a renderer draws with: a kind of drawing, a main texture with offset and scale, and
// colour, float and vector properties by name or by id (Shader::PropertyToID). Renderers
// share one material until a renderer's own copy is asked for (see WorldRenderer).
//
// The palette background kind draws a vertical gradient picture per palette; its float
// "_Index" picks the palette, and a fractional index blends the two palettes around it.
#include "engine/animation/Gradient.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/base/Object.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class MaterialKind { Sprite = 0, PaletteBackground = 1 };

class Material : public Object {
public:
    static constexpr std::string_view ColorProperty = "_Color";
    static constexpr std::string_view MainTextureProperty = "_MainTex";
    static constexpr std::string_view IndexProperty = "_Index";

    explicit Material(std::string name = "Material", MaterialKind kind = MaterialKind::Sprite);
    // A new material with the same settings, named "<name> (Instance)".
    std::shared_ptr<Material> Copy() const;

    MaterialKind Kind() const { return kind; }
    void SetKind(MaterialKind value) { kind = value; }

    // "_Color"; white until set.
    Engine::Color Color() const { return GetColor(ColorId()); }
    void SetColor(Engine::Color value) { SetColor(ColorId(), value); }

    // A property never set reads as 0 (a colour as clear black).
    void SetColor(int id, Engine::Color value);
    void SetColor(std::string_view name, Engine::Color value);
    Engine::Color GetColor(int id) const;
    Engine::Color GetColor(std::string_view name) const;
    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value);
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const;
    void SetVector(int id, Vector4 value);
    void SetVector(std::string_view name, Vector4 value);
    Vector4 GetVector(int id) const;
    Vector4 GetVector(std::string_view name) const;
    bool HasProperty(int id) const;
    bool HasProperty(std::string_view name) const;

    // The main texture; none draws the colour alone.
    Sprite* MainTexture() const { return mainTexture.Get(); }
    void SetMainTexture(Sprite* sprite) { mainTexture = sprite; }
    // Offset and scale of texture coordinates of a texture property ("_MainTex" for the main one).
    Vector2 MainTextureOffset() const { return GetTextureOffset(MainTextureId()); }
    void SetMainTextureOffset(Vector2 value) { SetTextureOffset(MainTextureId(), value); }
    Vector2 MainTextureScale() const { return GetTextureScale(MainTextureId()); }
    void SetMainTextureScale(Vector2 value) { SetTextureScale(MainTextureId(), value); }
    void SetTextureOffset(int id, Vector2 value);
    void SetTextureOffset(std::string_view name, Vector2 value);
    Vector2 GetTextureOffset(int id) const;
    Vector2 GetTextureOffset(std::string_view name) const;
    void SetTextureScale(int id, Vector2 value);
    void SetTextureScale(std::string_view name, Vector2 value);
    Vector2 GetTextureScale(int id) const;
    Vector2 GetTextureScale(std::string_view name) const;

    // The palette pictures, bottom (0) to top (1), in palette order.
    const std::vector<Gradient>& Palettes() const { return palettes; }
    void SetPalettes(std::vector<Gradient> value) { palettes = std::move(value); }
    // "_Index" within the palettes there are (0 when not a number).
    float PaletteIndex() const;
    // The picture's colour at a height (0 bottom, 1 top) for the present "_Index", clamped to
    // the palettes there are; white without palettes.
    Engine::Color PaletteColorAt(float height) const;

private:
    template <class T>
    struct Slot {
        int id;
        T value;
    };
    struct TextureTransform {
        Vector2 offset;
        Vector2 scale = Vector2::One();
    };
    template <class T>
    static void Put(std::vector<Slot<T>>& slots, int id, const T& value);
    template <class T>
    static const T* Find(const std::vector<Slot<T>>& slots, int id);
    TextureTransform TextureOf(int id) const;
    static int ColorId();
    static int MainTextureId();

    MaterialKind kind;
    Ref<Sprite> mainTexture;
    std::vector<Slot<Engine::Color>> colors;
    std::vector<Slot<float>> floats;
    std::vector<Slot<Vector4>> vectors;
    std::vector<Slot<TextureTransform>> textures;
    std::vector<Gradient> palettes;
};

} // namespace Engine
