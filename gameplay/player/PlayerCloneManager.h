#pragma once
// Sits on the main ball. At every launch it makes "number_of_clones" clones at the launch
// point and releases them one after the other, each `cloneDelay` seconds of real time after
// the one before and never while the balls are frozen, with the ball's launch velocity and
// powerups. A turn end, a win or a game over stops the releases.
#include "engine/routines/Routine.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"

#include <vector>

namespace Kestro::Skyrondel::PlayerManagement {

class Player;
class SplitPlayer;

class PlayerCloneManager : public Engine::Behaviour {
public:
    // Set in the scene.
    Engine::Ref<Engine::Template> splitPlayerTemplate;
    float cloneDelay = 0;

    // Stops the releases of this launch; clones already made stay.
    void AbortSpawn();

    void Awake() override;
    void OnDestroy() override;

private:
    void StartSpawn();
    // Clones left at the launch point would never rest and keep the aim closed after a
    // second chance, so they go with the releases.
    void OnGameOver();
    static Engine::Routine SpawnRoutine(Engine::Ref<PlayerCloneManager> self);

    Engine::Ref<Player> player;
    Engine::RoutineHandle spawnRoutine;
    std::vector<Engine::Ref<SplitPlayer>> waiting;
    bool subscribed = false;
};

} // namespace Kestro::Skyrondel::PlayerManagement
