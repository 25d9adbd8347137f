/*
 * Exercises materials through their public calls: property ids, the copy a renderer makes of a
 * shared material, blending between palettes, reading a material from JSON text, and the layer
 * names a renderer accepts. Several checks write a value by one route and read it by another, by
 * name and by id, so both must lead to the same stored value. The layer list is reached through
 * static calls and is therefore shared: the last test relies on "Background" being in it before
 * SetLayers replaces the list.
 */
#include "engine/base/Exceptions.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialFile.h"
#include "engine/render/Shader.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

namespace {
using Engine::Color;
using Engine::Material;

TEST(Shader, PropertyIdsAreStableAndDistinct) {
    const int index = Engine::Shader::PropertyToID("_Index");
    EXPECT_EQ(Engine::Shader::PropertyToID("_Index"), index);
    EXPECT_NE(Engine::Shader::PropertyToID("_Tint"), index);
    EXPECT_EQ(Engine::Shader::PropertyName(index), "_Index");

    // The value is written by name and read by id. A property that was never set reads as 0, so
    // HasProperty is what tells a missing property from one set to zero.
    Material material;
    material.SetFloat("_Index", 2);
    EXPECT_EQ(material.GetFloat(index), 2);
    EXPECT_TRUE(material.HasProperty(index));
    EXPECT_FALSE(material.HasProperty("_Never"));
    EXPECT_EQ(material.GetFloat("_Never"), 0);
}

TEST(Material, ARenderersOwnCopyIsMadeOnceAndLeavesTheSharedOneAlone) {
    auto shared = std::make_shared<Material>("Glow");
    shared->SetColor(Color(1, 0, 0));
    auto* first = Engine::GameObject::Create("A")->AddComponent<Engine::SpriteRenderer>();
    auto* second = Engine::GameObject::Create("B")->AddComponent<Engine::SpriteRenderer>();
    first->SetSharedMaterial(shared);
    second->SetSharedMaterial(shared);

    // The first GetMaterial call makes the copy and later calls return that same object, which the
    // address comparison below checks.
    Material& own = first->GetMaterial();
    own.SetFloat("_Index", 3);
    own.SetMainTextureOffset({0.5f, 0});
    EXPECT_EQ(&first->GetMaterial(), &own);
    EXPECT_EQ(first->DrawnMaterial(), &own);
    EXPECT_EQ(own.Name(), "Glow (Instance)");
    EXPECT_EQ(own.Color(), Color(1, 0, 0));
    EXPECT_EQ(shared->GetFloat("_Index"), 0);
    EXPECT_EQ(shared->MainTextureOffset(), Engine::Vector2());
    EXPECT_EQ(shared->MainTextureScale(), Engine::Vector2::One());
    EXPECT_EQ(second->DrawnMaterial(), shared.get());

    // Assigning a shared material drops the renderer's own copy, so the reference "own" is not
    // used past this call.
    first->SetSharedMaterial(shared);
    EXPECT_FALSE(first->HasOwnMaterial());
    EXPECT_EQ(first->DrawnMaterial(), shared.get());
}

TEST(Material, PaletteBackgroundPicksAndBlendsPalettesByIndex) {
    Material background("Background", Engine::MaterialKind::PaletteBackground);
    // Palette 0 runs from red to yellow and palette 1 from blue to cyan; the height picks the
    // place along each of them.
    background.SetPalettes({Engine::Gradient::Between(Color(1, 0, 0), Color(1, 1, 0)),
                            Engine::Gradient::Between(Color(0, 0, 1), Color(0, 1, 1))});
    struct Case {
        float index;
        float height;
        Color expected;
    };
    // At index 0.5 and height 0.5, palette 0 gives (1, 0.5, 0) and palette 1 gives (0, 0.5, 1),
    // and halfway between them is (0.5, 0.5, 0.5). Index 7 lies past the last palette and is held
    // at palette 1.
    const Case cases[] = {
        {0, 0, Color(1, 0, 0)}, {0, 1, Color(1, 1, 0)},   {1, 0, Color(0, 0, 1)},
        {0.5f, 0, Color(0.5f, 0, 0.5f)}, {0.5f, 0.5f, Color(0.5f, 0.5f, 0.5f)}, {7, 0, Color(0, 0, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "index " << c.index << " height " << c.height);
        background.SetFloat(Material::IndexProperty, c.index);
        Color color = background.PaletteColorAt(c.height);
        EXPECT_NEAR(color.r, c.expected.r, 1e-5f);
        EXPECT_NEAR(color.g, c.expected.g, 1e-5f);
        EXPECT_NEAR(color.b, c.expected.b, 1e-5f);
    }
}

TEST(MaterialFile, ReadsEveryKeyAndNamesTheBadOne) {
    auto material = Engine::ReadMaterial(R"({"kind": "PaletteBackground", "color": {"r": 0.5}, "floats": {"_Index": 1.5},
        "vectors": {"_Speed": [1, 2]}, "textureOffset": [0.25, 0], "textureScale": [2, 2],
        "palettes": [[{"r": 0, "g": 0, "b": 0}, {"r": 1, "g": 0, "b": 0}, {"r": 1, "g": 1, "b": 0}], [{"g": 0.5}]]})", "Sky");
    EXPECT_EQ(material->Kind(), Engine::MaterialKind::PaletteBackground);
    // Colour channels left out of the JSON are 1, while vector components left out, as in _Speed
    // below, are 0.
    EXPECT_EQ(material->Color(), Color(0.5f, 1, 1, 1));
    EXPECT_EQ(material->GetFloat("_Index"), 1.5f);
    EXPECT_EQ(material->GetVector("_Speed"), Engine::Vector4(1, 2, 0, 0));
    EXPECT_EQ(material->MainTextureOffset(), Engine::Vector2(0.25f, 0));
    EXPECT_EQ(material->MainTextureScale(), Engine::Vector2(2, 2));
    ASSERT_EQ(material->Palettes().size(), 2u);
    // Three colours are spread evenly, so 0.5 lands exactly on the middle one.
    EXPECT_EQ(material->Palettes()[0].Evaluate(0.5f), Color(1, 0, 0));
    EXPECT_EQ(material->Palettes()[1].Evaluate(0), Color(1, 0.5f, 1));

    // In order: an unknown kind, a value of the wrong type, an unknown key, a palette without
    // colours, an object in place of a list, and text that is not JSON.
    for (const char* bad : {R"({"kind": "Glass"})", R"({"floats": {"_Index": "x"}})", R"({"shine": 1})", R"({"palettes": [[]]})", R"({"palettes": {"r": 1}})", "not json"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(Engine::ReadMaterial(bad, "Sky"), Engine::FormatException);
    }
    // The loop above already asserts that this same text throws, so only the wording of the
    // message is checked here.
    try {
        Engine::ReadMaterial(R"({"floats": {"_Index": "x"}})", "Sky");
    } catch (const Engine::FormatException& error) {
        EXPECT_STREQ(error.what(), "Material 'Sky', key 'floats._Index': must be a number");
    }
}

TEST(SortingLayer, UnknownLayersAreRefusedAndDefaultAlwaysExists) {
    auto* renderer = Engine::GameObject::Create("A")->AddComponent<Engine::SpriteRenderer>();
    EXPECT_THROW(renderer->SetSortingLayerName("Nowhere"), Engine::ArgumentException);
    // A refused name leaves the layer as it was.
    EXPECT_EQ(renderer->sortingLayer, 0);
    renderer->SetSortingLayerName("Background");
    EXPECT_EQ(renderer->sortingLayer, -1);
    Engine::SortingLayer::SetLayers({"Back", "Front"});
    // Default is put in front without being passed in, which is why "Front" becomes layer 2 below.
    EXPECT_EQ(Engine::SortingLayer::Layers(), (std::vector<std::string>{"Default", "Back", "Front"}));
    renderer->SetSortingLayerName("Front");
    EXPECT_EQ(renderer->sortingLayer, 2);
    EXPECT_THROW(Engine::SortingLayer::SetLayers({"Back", "Back"}), Engine::ArgumentException);
}

} // namespace
