#pragma once
// The aiming hint of the start screen: a line from the main ball towards an animated hand,
// shown with the path preview switched on, until the start screen disables it at the first
// aim.
#include "engine/render/LineRenderer.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "framework/singletons/SingletonBehaviour.h"

namespace Kestro::Skyrondel::UI {

class TutorialAnimator : public Utility::Singletons::SingletonBehaviour<TutorialAnimator> {
public:
    Engine::Ref<Engine::Transform> handTransform;
    // How far along the way from the ball to the hand the line reaches.
    float lineLength = 1;

    Engine::LineRenderer* Line() const { return lineRenderer.Get(); }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void ShowLine(bool shown);

    Engine::Ref<Engine::LineRenderer> lineRenderer;
};

} // namespace Kestro::Skyrondel::UI
