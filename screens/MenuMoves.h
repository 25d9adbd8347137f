#pragma once
// The moves of the menu's overlay and button row: away by fractions of their own size, and
// back to a fixed world point; linear, hosted by the moving component.
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/routines/YieldInstruction.h"

namespace Kestro::Skyrondel::UI::Popups {

Engine::RoutineHandle MoveBySize(Engine::Behaviour& host, float widths, float heights, float seconds);
Engine::RoutineHandle MoveToPoint(Engine::Behaviour& host, Engine::Vector3 point, float seconds);

} // namespace Kestro::Skyrondel::UI::Popups
