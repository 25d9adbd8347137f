#pragma once
// The skeletal character animation runtime as the game calls it: a UI graphic that is
// initialised, dressed in one of its skins by name, scaled vertically and told what track 0
// plays (once or looped; setting a track replaces what it plays).
// Stand-in: the phone's skeletal runtime does not exist here. The desktop implementation
// (SkeletonFigure) draws flat SVG parts keyframed from one JSON asset; tests use
// RecordingSkeletonGraphic.
#include <string>

namespace Platform {

class ISkeletonGraphic {
public:
    virtual ~ISkeletonGraphic() = default;

    // Prepares the graphic; with overwrite false a state it already has is kept.
    virtual void Initialize(bool overwrite) = 0;
    virtual std::string SkinName() const = 0;
    // A name the skeleton has no skin for warns and keeps the current skin.
    virtual void SetSkin(const std::string& name) = 0;
    virtual float ScaleY() const = 0;
    virtual void SetScaleY(float value) = 0;
    virtual void SetAnimation(int track, const std::string& name, bool loop) = 0;
};

} // namespace Platform
