#pragma once
// The base of everything that stands on the play field with a drop shadow: elements,
// pickups and balls. The shadow is a copy of a template, made once at creation under the
// scene's shadow canvas, hidden while the owner is disabled and destroyed with it. Without
// a template the owner has no shadow. Overrides of the three callbacks run this part first.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

namespace Kestro::Skyrondel::Elements {

class BaseElement : public Engine::Behaviour {
public:
    static constexpr const char* ShadowCanvasName = "ShadowCanvas";

    // The scene object "ShadowCanvas", looked up again once the cached one is gone; null
    // when the scene has none.
    static Engine::Transform* ShadowCanvas();

    // The shadow made at creation; null without a template.
    Engine::GameObject* Shadow() const { return shadow.Get(); }

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    Engine::Ref<Engine::Template> shadowTemplate;

private:
    Engine::Ref<Engine::GameObject> shadow;
};

} // namespace Kestro::Skyrondel::Elements
