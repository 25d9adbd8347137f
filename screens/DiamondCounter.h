#pragma once
// The HUD's diamond total: a label of the shown count followed by an inline diamond glyph,
// whose centre a tracker follows frame by frame, so flights aim at the glyph even while the
// text grows by a digit. Each landing squashes the label briefly.
#include "engine/base/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "framework/singletons/SingletonBehaviour.h"

#include <cstdint>
#include <string>

namespace Engine {
class Text;
}

namespace Kestro::Skyrondel::UI::Diamonds {

class DiamondCounter : public Utility::Singletons::SingletonBehaviour<DiamondCounter> {
public:
    static constexpr float WiggleSeconds = 0.1f;

    // "{0}" stands for the count; no markup may come before the glyph, since the glyph is
    // found by its place among the laid-out characters.
    std::string textTemplate = "{0}<sprite=0>";
    Engine::Ref<Engine::Transform> starTracker;

    Engine::Transform* StarTracker() const { return starTracker.Get(); }
    // The counter's second child, where payouts of the shop start; null without one.
    Engine::Transform* Center() const { return center.Get(); }
    // The world centre of the last glyph of the label; the counter itself while there is none.
    Engine::Vector3 StarPosition() const;
    std::int32_t SpriteIndex() const { return spriteIndex; }

    void Awake() override;
    void Update() override;

    void StartWiggle();
    void User_OnDiamondCountChanged(std::int32_t shown, std::int32_t change);

private:
    static Engine::Routine Wiggle(Engine::Ref<DiamondCounter> self);
    void Show(std::int32_t count);

    Engine::Ref<Engine::Text> text;
    Engine::Ref<Engine::Transform> center;
    std::int32_t spriteIndex = 0;
};

} // namespace Kestro::Skyrondel::UI::Diamonds
