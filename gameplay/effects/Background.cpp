/*
 * Dims the background image on a loss, brightens it on a give-up or second chance, and passes the
 * current palette's index to its material. Awake finds the image and material and ties the
 * handlers to the events; the handlers then work on those two references alone.
 */
#include "gameplay/effects/Background.h"

#include "core/extensions/GraphicExtension.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/ui/Image.h"
#include "gameplay/GameManager.h"
#include "gameplay/palettes/ColorGroup.h"
#include "screens/GameOverScreen.h"

using Kestro::Skyrondel::Background;

ENGINE_REFLECT(Background, "Kestro.Skyrondel.Background", Engine::ModuleNames::Game) { type.Base<Engine::Behaviour>(); }

namespace Kestro::Skyrondel {

namespace {
using Extensions::GraphicExtension;
using UI::Popups::GameOverScreen;
} // namespace

int Background::INDEX() {
    static const int id = Engine::Shader::PropertyToID(Engine::Material::IndexProperty);
    return id;
}

void Background::Awake() {
    Behaviour::Awake();
    image = GetComponent<Engine::Image>();
    // Both references are set before the handlers are attached. An object without an image still
    // listens, but each handler tests its reference and does nothing.
    material = image ? image->GetMaterial() : nullptr;
    Listen(GameManager::OnGameOver, [this] { OnGameOver(); });
    Listen(GameOverScreen::OnGiveUp, [this] { CopyColorFade(); });
    Listen(GameOverScreen::OnSecondChance, [this] { CopyColorFade(); });
    Listen(ColorGroup::SubscribeOnPalletChanged([this] { OnPalletChanged(); }));
}

void Background::OnGameOver() {
    if (image) GraphicExtension::Fade(*image, DimmedColor, FadeTime);
}

void Background::CopyColorFade() {
    if (image) GraphicExtension::Fade(*image, Engine::Color::White(), FadeTime);
}

void Background::OnPalletChanged() {
    const auto& current = ColorGroup::Current();
    // There may be no current palette yet; the material then keeps the index it has. FloatId is a
    // float so that the index can lie between two pictures during a cross-fade.
    if (material && current) material->SetFloat(INDEX(), current->FloatId());
}

} // namespace Kestro::Skyrondel
