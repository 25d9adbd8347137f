/*
 * Keeps an image in step with the active skin: Awake caches the Image beside it and listens for
 * skin changes, and a change that carries a null skin leaves the last picture standing.
 */
#include "screens/CurrentSkinDisplay.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "screens/Skin.h"

using Kestro::Skyrondel::UI::Skins::CurrentSkinDisplay;

ENGINE_REFLECT(CurrentSkinDisplay, "Kestro.Skyrondel.UI.Skins.CurrentSkinDisplay", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>();
}

namespace Kestro::Skyrondel::UI::Skins {

void CurrentSkinDisplay::Awake() {
    image = GetComponent<Engine::Image>();
    Listen(Skin::OnActiveChanged, [this](const std::shared_ptr<Skin>& skin) {
        if (auto* picture = image.Get(); picture && skin) picture->SetSprite(skin->Sprite().Asset());
    });
}

} // namespace Kestro::Skyrondel::UI::Skins
