#pragma once
// A ball's fly-out at a win, the same for the main ball and its clones: it stops, turns
// towards the win screen, flies along its facing while it grows, and the win screen bounces
// as it arrives. The ball stays where the flight leaves it.
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"

namespace Kestro::Skyrondel::PlayerManagement {

class BasePlayer;

Engine::Routine WinFlyOut(Engine::Ref<BasePlayer> ball);

} // namespace Kestro::Skyrondel::PlayerManagement
