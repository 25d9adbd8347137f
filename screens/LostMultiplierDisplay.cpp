/*
 * Writes the current win-streak factor into a child label when the component is enabled. The
 * factor comes from the streak object, or from the configured minimum if there is none. The
 * derived label for the pause dialog adds a listener that switches its object back on, which leads
 * through OnEnable to a fresh decision.
 */
#include "screens/LostMultiplierDisplay.h"

#include "config/variables/ConfigMapping.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "screens/BackToMainDialog.h"
#include "screens/DiamondMultiplier.h"

#include <string>

using Kestro::Skyrondel::UI::Popups::BackToMainLostMultiplierDisplay;
using Kestro::Skyrondel::UI::Popups::LostMultiplierDisplay;
using Kestro::Skyrondel::UI::Popups::MultiplierOneResolution;

ENGINE_REFLECT(MultiplierOneResolution, "Kestro.Skyrondel.UI.Popups.MultiplierOneResolution", Engine::ModuleNames::Game) {
    type.Value("Show2", MultiplierOneResolution::Show2).Value("Disable", MultiplierOneResolution::Disable);
}

ENGINE_REFLECT(LostMultiplierDisplay, "Kestro.Skyrondel.UI.Popups.LostMultiplierDisplay", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>().Field("multiplierOneResolution", &LostMultiplierDisplay::multiplierOneResolution);
}

ENGINE_REFLECT(BackToMainLostMultiplierDisplay, "Kestro.Skyrondel.UI.Popups.BackToMainLostMultiplierDisplay",
               Engine::ModuleNames::Game) {
    type.Base<LostMultiplierDisplay>();
}

namespace Kestro::Skyrondel::UI::Popups {

// Inactive children are searched too, so a label that starts out hidden is still found.
void LostMultiplierDisplay::Awake() { multiplier = GetComponentInChildren<Engine::Text>(true); }

void LostMultiplierDisplay::OnEnable() {
    const auto* streak = UI::Diamonds::DiamondMultiplier::Instance();
    const std::int64_t factor = streak ? streak->Factor()
                                       : Utility::ConfigInstruction::ConfigHelpers::ConfigMapping::Instance()->MinMultiplier();
    // Factor 3 shows "3" under either setting; factor 1 shows "2" under Show2 and hides the whole
    // object under Disable.
    if (factor == 1 && multiplierOneResolution == MultiplierOneResolution::Disable) {
        GetGameObject()->SetActive(false);
        return;
    }
    if (auto* label = multiplier.Get()) label->SetText(factor == 1 ? std::string("2") : std::to_string(factor));
}

void BackToMainLostMultiplierDisplay::Awake() {
    LostMultiplierDisplay::Awake();
    // Registered in Awake rather than OnEnable, since OnEnable may hide the object and this
    // listener is what brings it back.
    Listen(BackToMainDialog::OnAppear, [this] { GetGameObject()->SetActive(true); });
}

} // namespace Kestro::Skyrondel::UI::Popups
