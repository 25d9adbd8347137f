#pragma once
// The desktop skeleton stand-in: a UI component that lays its figure's flat SVG parts out
// as child images, tints them by the skin's colours and poses them each frame (game time)
// by the animation track 0 plays. Stand-in: see ISkeletonGraphic.h.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "platform/skeleton/ISkeletonGraphic.h"
#include "platform/skeleton/SkeletonData.h"

#include <string>
#include <vector>

namespace Engine {
class Image;
class GameObject;
}

namespace Platform {

class SkeletonFigure : public Engine::Behaviour, public ISkeletonGraphic {
public:
    Engine::Ref<SkeletonData> skeletonData; // set in the scene
    std::string initialSkin;                // set in the scene

    void Initialize(bool overwrite) override;
    std::string SkinName() const override { return skin; }
    void SetSkin(const std::string& name) override;
    float ScaleY() const override { return scaleY; }
    void SetScaleY(float value) override;
    void SetAnimation(int track, const std::string& name, bool loop) override;

    const std::string& Playing() const { return animation; }
    void Update() override;

private:
    void Pose();
    void Tint();

    Engine::Ref<Engine::GameObject> root;
    std::vector<Engine::Ref<Engine::Image>> images; // in the order of the data's parts
    std::string skin;
    std::string animation;
    bool loop = false;
    float time = 0;
    float scaleY = 1;
};

} // namespace Platform
