#pragma once
// The main ball. This part holds the aiming gate and the launch event.
#include "engine/base/Event.h"
#include "engine/scene/Ref.h"
#include "gameplay/player/BasePlayer.h"

namespace Kestro::Skyrondel::PlayerManagement {

class Player : public BasePlayer {
public:
    // The main ball of the scene; null while there is none.
    static Player* Instance();

    // The aiming gate: the ball may be aimed and launched only while it is open. A plain
    // flag: the last writer wins. Closed at start.
    static bool CanMove();
    static void SetCanMove(bool value);

    // Raised at each launch, once the ball has its launch velocity.
    static Engine::Event<> OnPlayerLaunched;

    void Awake() override;
};

} // namespace Kestro::Skyrondel::PlayerManagement
