#pragma once
// Keeps a text readable on the graphic behind it: light on a dark background, dark on a
// light one, re-chosen whenever the palette changes. The background is the first graphic on
// the parent, grandparent and so on; callers may use the component before the engine has
// created it, and may replace the background.
#include "engine/base/Event.h"
#include "engine/render/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace Kestro::Skyrondel::UI {

class TextColorCorrection : public Engine::Behaviour {
public:
    Engine::Color lightColor = Engine::Color::White();
    Engine::Color darkColor = Engine::Color::Black();
    float luminanceThreshold = 0.5f;

    Engine::Text* Text();
    Engine::Graphic* Background();
    void SetBackground(Engine::Graphic* background) { this->background = background; }

    // Light below the threshold, dark at or above it. Without a background the text keeps
    // its colour, with one warning.
    void UpdateTextColor();
    // 0.3 red + 0.59 green + 0.11 blue of the background's colour; alpha is ignored.
    // InvalidOperationException without a background.
    float CalculateLuminance();

    void Awake() override { Setup(); }

private:
    // Also run by the calls above before Awake; its listener goes with the behaviour either way.
    void Setup();

    bool awoken = false;
    bool warned = false;
    Engine::Ref<Engine::Graphic> background;
    Engine::Ref<Engine::Text> text;
};

} // namespace Kestro::Skyrondel::UI
