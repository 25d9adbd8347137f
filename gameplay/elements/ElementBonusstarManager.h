#pragma once
// The diamond an element carries: the element looks golden and sparkles, and its
// destruction pays as many diamonds as the win-streak factor, each added to the wallet at
// once and shown flying to the counter. Added by the element factory; removed when the
// element is deactivated, at game over and at a second chance.
#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

class ColorCopy;
namespace Engine {
class GameObject;
}

namespace Kestro::Skyrondel::Elements {

class Element;

class ElementBonusstarManager : public Engine::Behaviour {
public:
    static constexpr const char* EffectPath = "ElementBonusstarEffect";
    // Seconds between the flights of one element's diamonds.
    static constexpr float DiamondInterval = 0.2f;

    // When an element carrying a diamond is destroyed, before the destruction event.
    static Engine::Event<Element&> OnDiamondElementDestroyed;

    Element* GetElement() const { return element.Get(); }
    Engine::GameObject* ParticleEffect() const { return particleEffect.Get(); }

    // Called once by the element's destruction.
    void MoveDiamond();

    void Awake() override;
    void OnDestroy() override;

private:
    void OnGameOver();

    Engine::Ref<Element> element;
    Engine::Ref<Engine::GameObject> particleEffect;
    Engine::Ref<::ColorCopy> colorCopy;
};

} // namespace Kestro::Skyrondel::Elements
