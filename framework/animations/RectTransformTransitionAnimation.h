#pragma once
// Flies a UI rectangle onto another one, copying as the flags choose its parent (at the
// start, keeping the world position), size, position (following the other rectangle every
// step) and local scale, with this tween's time and easing.
#include "engine/base/FlagOperators.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "framework/animations/AnimationCollection.h"

#include <cstdint>

namespace Kestro::Skyrondel::Utility::Animations {

enum class RectTransitionFlags : std::uint32_t {
    None = 0,
    CopyParent = 1,
    CopyPosition = 2,
    CopyScale = 4,
    CopySize = 16,
    All = 23,
};
ENGINE_FLAG_OPERATORS(RectTransitionFlags)

class RectTransformTransitionAnimation : public AnimationCollection<Engine::RectTransform> {
public:
    Engine::RectTransform* TargetRect() const { return targetRect.Get(); }
    void SetTargetRect(Engine::RectTransform* rect) { targetRect = rect; }
    RectTransitionFlags Flags() const { return flags; }
    void SetFlags(RectTransitionFlags value) { flags = value; }

    Engine::Generator<std::shared_ptr<AnimationData>> GetAnimations() override;

private:
    template <class A>
    std::shared_ptr<A> Timed() const;

    Engine::Ref<Engine::RectTransform> targetRect;
    RectTransitionFlags flags = RectTransitionFlags::None;
};

} // namespace Kestro::Skyrondel::Utility::Animations
