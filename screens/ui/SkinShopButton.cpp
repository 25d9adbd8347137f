/*
 * Handles a click in two independent steps: an existing win sequence is told to continue, then the
 * shop is shown if there is one. Either may be missing without holding up the other.
 */
#include "screens/ui/SkinShopButton.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "screens/SkinShop.h"
#include "screens/WinSequence.h"

using Kestro::Skyrondel::UI::SkinShopButton;

ENGINE_REFLECT(SkinShopButton, "Kestro.Skyrondel.UI.SkinShopButton", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>();
}

namespace Kestro::Skyrondel::UI {

// The win sequence is only looked at, never made here.
void SkinShopButton::OnPointerClick(Engine::UiEventData&) {
    if (WinSequence::Exists()) WinSequence::Instance().ForceContinue();
    if (auto* shop = Skins::SkinShop::Instance()) shop->Show();
}

} // namespace Kestro::Skyrondel::UI
