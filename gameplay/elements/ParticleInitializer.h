#pragma once
// Tunes one particle system of an element's destruction burst to the element: its colour
// (gold and yellow while it carries a diamond, else the palette's), and its size, so that a
// larger element bursts into more, longer-lived and slower particles; later systems among
// their siblings start slower. A second chance and a palette change recolour it.
#include "engine/base/Event.h"
#include "engine/math/Vector2.h"
#include "engine/render/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class ParticleSystem;
}

namespace Kestro::Skyrondel::Elements {

class Element;

class ParticleInitializer : public Engine::Behaviour {
public:
    static constexpr int PARTICLES_PER_LEVEL = 15;
    static constexpr Engine::Color OtherDiamondColor{1, 0, 1, 1};

    // With the element record's colour id and scale and this object's sibling index.
    void Init(int colorId, Engine::Vector2 scale, int index);
    // Init again with the stored values; nothing before the first Init.
    void ReInit();

    float IndexMultiplier() const { return 2.0f / static_cast<float>(index + 1); }
    float ScaleMultiplier() const;
    Element* GetElement() const { return element.Get(); }

    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Color BurstColor() const;
    void Apply(Engine::ParticleSystem& system, Engine::Color color) const;
    void Unsubscribe();

    int colorId = 0;
    Engine::Vector2 scale;
    int index = 0;
    bool initialized = false;
    Engine::Ref<Element> element;
    Engine::Subscription secondChance;
};

} // namespace Kestro::Skyrondel::Elements
