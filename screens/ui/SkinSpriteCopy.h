#pragma once
// Shows the equipped skin's ball sprite or give-up icon on the image of its object and
// follows every equip.
#include "engine/base/Event.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

class SkinSpriteCopy : public Engine::Behaviour {
public:
    enum class SpriteSelection { Default = 0, GameOver = 1 };

    SpriteSelection sprite = SpriteSelection::Default;

    // Null while no skin is equipped or its asset has not loaded; ArgumentOutOfRangeException
    // for an unknown selection.
    Engine::Sprite* GetSprite() const;

    void Awake() override;
    void Start() override { Apply(); }

private:
    void Apply();

    Engine::Ref<Engine::Image> image;
};
