#pragma once
// Splits a clone off the ball: the two fly apart at 45 degrees either side of the ball's
// course, the clone carrying the ball's other powerups. The clone may merge back from the
// first landing of every ball on, or when the splitter ends, whichever comes first.
#include "engine/base/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "gameplay/powerups/PowerupKind.h"

namespace Kestro::Skyrondel::Powerups {

class Splitter : public PowerupKind<Splitter> {
public:
    static constexpr float SplitAngle = 45; // degrees

    void OnGain(PlayerManagement::BasePlayer& player) override;
    void Remove() override;

    PlayerManagement::SplitPlayer* Clone() const { return splitPlayerInstance.Get(); }

    Engine::Ref<Engine::Template> splitPlayerTemplate;

private:
    void LetCloneGo();

    Engine::Ref<PlayerManagement::SplitPlayer> splitPlayerInstance;
    Engine::Subscription landing;
};

} // namespace Kestro::Skyrondel::Powerups
