#pragma once
// A flat dark copy of another object's image on the shadow canvas: the same sprite in
// black, offset down and to the right, following the copied object's position, rotation and
// scale at a quarter of its image's opacity. It removes itself once the copied object is
// gone.
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Graphic;
class RectTransform;
} // namespace Engine

namespace Kestro::Skyrondel::Elements {

class Shadow : public Engine::Behaviour {
public:
    static constexpr float MAXOPACITY = 0.25f;

    // Copies the component's first graphic in its children.
    void Mimic(Engine::Component& component, Engine::Vector3 offset);
    // Starts copying the graphic and the component's transform; the offset is in play-field
    // canvas units. An image is the only graphic it can copy: another kind, or none, throws
    // "Unknown Graphic type: " with the type's full name.
    void Mimic(Engine::Component& component, Engine::Graphic* graphic, Engine::Vector3 offset);

    Engine::Graphic* MimicGraphic() const { return mimicGraphic.Get(); }
    Engine::Transform* MimicTransform() const { return mimicTransform.Get(); }
    // The offset in world units.
    Engine::Vector3 WorldOffset() const { return worldOffset; }
    Engine::RectTransform* RectTransform() const;
    Engine::Graphic* Graphic() const { return graphic.Get(); }

    void Awake() override;
    void OnEnable() override;
    // After every move of the frame, routines included, so the shadow never lags behind.
    void LateUpdate() override;

private:
    void CopyGraphic();
    void CopyTransform();
    void CopySprite();

    Engine::Ref<Engine::Graphic> mimicGraphic;
    Engine::Ref<Engine::Transform> mimicTransform;
    Engine::Vector3 canvasOffset;
    Engine::Vector3 worldOffset;
    Engine::Ref<Engine::Graphic> graphic;
    bool mimicking = false;
};

} // namespace Kestro::Skyrondel::Elements
