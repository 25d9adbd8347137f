#pragma once
// The play field's background picture. Its material draws one picture per palette, picked
// by the material's "_Index", which follows the current palette (also through a cross-fade).
// The picture dims when a level is lost and brightens again when play goes on or the
// player gives up; both fades run on real time, so they also run while the game is paused.
#include "engine/base/Event.h"
#include "engine/render/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Image;
class Material;
} // namespace Engine

namespace Kestro::Skyrondel {

class Background : public Engine::Behaviour {
public:
    static constexpr Engine::Color DimmedColor{0.3f, 0.3f, 0.3f, 1};
    static constexpr float FadeTime = 0.5f;

    // The engine's id of "_Index", looked up once.
    static int INDEX();

    Engine::Image* Image() const { return image.Get(); }
    Engine::Material* Material() const { return material.Get(); }

    // Fades the picture back to white.
    void CopyColorFade();

    void Awake() override;

private:
    void OnGameOver();
    void OnPalletChanged();

    Engine::Ref<Engine::Image> image;
    Engine::Ref<Engine::Material> material;
};

} // namespace Kestro::Skyrondel
