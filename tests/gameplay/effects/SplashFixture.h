#pragma once
// The play field with the scene's splash canvas and a splash factory over the game's own
// splash templates.
#include "engine/assets/Resources.h"
#include "engine/scene/Template.h"
#include "gameplay/effects/ColorSplash.h"
#include "gameplay/effects/ColorSplashFactory.h"
#include "gameplay/elements/FieldFixture.h"

#include <string>
#include <vector>

namespace SplashTesting {

using Kestro::Skyrondel::Elements::ColorSplashFactory;
using Kestro::Skyrondel::Elements::Effects::ColorSplash;

class SplashTest : public FieldTesting::FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        canvas = Engine::GameObject::Create(ColorSplashFactory::SplashCanvasName, Engine::GameObject::TransformKind::Rect);
        FieldTesting::Stretched(*canvas, Engine::GameObject::Find("GameCanvas"));
        splashes = canvas->AddComponent<ColorSplashFactory>();
        for (int shape = 0; shape < 5; ++shape)
            splashes->splashTemplates.emplace_back(
                Engine::Resources::Load<Engine::Template>("Templates/Splashes/Splash" + std::to_string(shape)));
    }
    // An element at its full size, as after its pop-in.
    FieldTesting::Element& Shown(FieldTesting::ElementData record) {
        FieldTesting::Element& element = Make(record);
        element.GetTransform().SetLocalScale({record.Scale.x, record.Scale.y, 1});
        return element;
    }
    std::vector<ColorSplash*> Splashes() const { return canvas->GetComponentsInChildren<ColorSplash>(); }

    Engine::GameObject* canvas = nullptr;
    ColorSplashFactory* splashes = nullptr;
};

} // namespace SplashTesting
