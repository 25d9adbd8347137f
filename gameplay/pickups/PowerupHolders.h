/*
 * Gives each powerup kind a distinct, named holder type that can be registered for reflection and
 * attached as a component; the classes add no members, so all behaviour comes from PowerupHolder
 * and its base.
 */
#pragma once
// The six pickups, one per powerup kind.
#include "gameplay/pickups/PowerupHolder.h"
#include "gameplay/powerups/Chainreaction.h"
#include "gameplay/powerups/Grower.h"
#include "gameplay/powerups/Multiplier.h"
#include "gameplay/powerups/NoBounce.h"
#include "gameplay/powerups/NoMove.h"
#include "gameplay/powerups/Splitter.h"

namespace Kestro::Skyrondel::Powerups {

class ChainreactionHolder : public PowerupHolder<Chainreaction> {};
class GrowerHolder : public PowerupHolder<Grower> {};
class MultiplierHolder : public PowerupHolder<Multiplier> {};
class NoBounceHolder : public PowerupHolder<NoBounce> {};
class NoMoveHolder : public PowerupHolder<NoMove> {};
class SplitterHolder : public PowerupHolder<Splitter> {};

} // namespace Kestro::Skyrondel::Powerups
