/*
 * Keeps an image in step with the active skin. Awake caches the image and subscribes to skin
 * changes, Start applies the skin that is already active, and each later change applies again.
 * Apply asks GetSprite for the picture that the selection names.
 */
#include "screens/ui/SkinSpriteCopy.h"

#include "engine/base/Exceptions.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "screens/Skin.h"

#include <string>

ENGINE_REFLECT(SkinSpriteCopy::SpriteSelection, "SkinSpriteCopy.SpriteSelection", Engine::ModuleNames::Game) {
    type.Value("Default", SkinSpriteCopy::SpriteSelection::Default).Value("GameOver", SkinSpriteCopy::SpriteSelection::GameOver);
}

ENGINE_REFLECT(SkinSpriteCopy, "SkinSpriteCopy", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>().Field("sprite", &SkinSpriteCopy::sprite);
}

using Kestro::Skyrondel::UI::Skins::Skin;

void SkinSpriteCopy::Awake() {
    image = GetComponent<Engine::Image>();
    // Skins are equipped for the whole run; a copy that is gone must hear none of it.
    Listen(Skin::OnActiveChanged, [this](const std::shared_ptr<Skin>&) { Apply(); });
}

Engine::Sprite* SkinSpriteCopy::GetSprite() const {
    const auto& active = Skin::Active();
    switch (sprite) {
    case SpriteSelection::Default: return active ? active->Sprite().Asset() : nullptr;
    case SpriteSelection::GameOver: return active ? active->GiveUpSprite().Asset() : nullptr;
    }
    // Both enumerators return above, so only a number outside the enum, such as 2, gets here.
    throw Engine::ArgumentOutOfRangeException("Specified argument was out of the range of valid values.", "sprite",
                                              std::to_string(static_cast<int>(sprite)));
}

void SkinSpriteCopy::Apply() {
    // A null sprite is written too, so the image does not keep the former skin's picture.
    if (auto* target = image.Get()) target->SetSprite(GetSprite());
}
