#pragma once
// The base of everything that stands on the play field with a drop shadow: elements,
// pickups and balls. The shadow is a copy of a template, made once at creation under the
// scene's shadow canvas, copying the owner's image four canvas units down and to the right;
// it is hidden while the owner is disabled and destroyed with it. Without a template the
// owner has no shadow. Overrides of the three callbacks run this part first.
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

namespace Kestro::Skyrondel::Elements {

class Shadow;

class BaseElement : public Engine::Behaviour {
public:
    static constexpr const char* ShadowCanvasName = "ShadowCanvas";
    // Canvas units right and down.
    static constexpr Engine::Vector3 ShadowOffset{4, -4, 0};

    // The scene object "ShadowCanvas", looked up again once the cached one is gone; null
    // when the scene has none.
    static Engine::Transform* ShadowCanvas();

    // The shadow made at creation; null without a template.
    Elements::Shadow* Shadow() const { return shadow.Get(); }

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    Engine::Ref<Engine::Template> shadowTemplate;

private:
    Engine::Ref<Elements::Shadow> shadow;
};

} // namespace Kestro::Skyrondel::Elements
