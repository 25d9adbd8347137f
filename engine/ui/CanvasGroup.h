#pragma once
// Fades its object's graphics and everything below it: the alphas of nested groups
// multiply, unless a group ignores the ones above it. A group that does not block
// raycasts lets the pointer through its graphics; one that is not interactable turns the
// widgets below it off.
#include "engine/scene/Behaviour.h"

namespace Engine {

class GameObject;

class CanvasGroup : public Behaviour {
public:
    float Alpha() const { return alpha; }
    // Clamped to 0..1.
    void SetAlpha(float value);
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }
    bool IgnoreParentGroups() const { return ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups = value; }

    // Whether the groups on the object and above it let widgets be used.
    static bool AllowInteraction(const GameObject& object);

    std::uint32_t WalkKinds() const override { return WalkKind::CanvasGroup; }

private:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

} // namespace Engine
