/*
 * Chooses between two text colours by the brightness of the graphic behind the text. Setup finds
 * both and subscribes to palette changes; the accessors and UpdateTextColor run it first, so they
 * work before Awake as well. Each palette change then runs UpdateTextColor, which compares the
 * luminance with the threshold.
 */
#include "screens/ui/TextColorCorrection.h"

#include "core/extensions/utility/ComponentExtension.h"
#include "engine/base/Exceptions.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "framework/logging/Log.h"
#include "gameplay/palettes/ColorGroup.h"

using Kestro::Skyrondel::UI::TextColorCorrection;

ENGINE_REFLECT(TextColorCorrection, "Kestro.Skyrondel.UI.TextColorCorrection", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>()
        .Field("lightColor", &TextColorCorrection::lightColor)
        .Field("darkColor", &TextColorCorrection::darkColor)
        .Field("luminanceThreshold", &TextColorCorrection::luminanceThreshold);
}

namespace Kestro::Skyrondel::UI {

void TextColorCorrection::Setup() {
    // The body must run once only: a second pass would add a second palette listener.
    if (awoken) return;
    awoken = true;
    text = GetComponent<Engine::Text>();
    background = Utility::Extensions::ComponentExtension::GetComponentExclusivelyInParents<Engine::Graphic>(this);
    Listen(ColorGroup::SubscribeOnPalletChanged([this] { UpdateTextColor(); }));
}

Engine::Text* TextColorCorrection::Text() {
    Setup();
    return text.Get();
}

Engine::Graphic* TextColorCorrection::Background() {
    Setup();
    return background.Get();
}

float TextColorCorrection::CalculateLuminance() {
    const Engine::Graphic* graphic = Background();
    if (!graphic) throw Engine::InvalidOperationException("'" + GetGameObject()->Name() + "' has no background graphic");
    const Engine::Color colour = graphic->Color();
    // The weights add up to 1, so channels from 0 to 1 give a result in the same range. Pure green
    // gives 0.59 and gets the dark text at the default threshold, pure red gives 0.3 and gets the
    // light one.
    return 0.3f * colour.r + 0.59f * colour.g + 0.11f * colour.b;
}

void TextColorCorrection::UpdateTextColor() {
    Setup();
    // Tested here so that the exception of CalculateLuminance is not reached from a palette
    // change.
    if (!background.Exists()) {
        if (!warned)
            Utility::Logging::Log::WriteWarning("'" + GetGameObject()->Name() + "' has no background to keep its text readable on",
                              std::nullopt, GetGameObject());
        warned = true;
        return;
    }
    if (auto* label = text.Get()) label->SetColor(CalculateLuminance() < luminanceThreshold ? lightColor : darkColor);
}

} // namespace Kestro::Skyrondel::UI
