/*
 * Shifts the object each frame by movement times the frame delta, so the speed does not depend on
 * the frame rate: (3, 0, 0) with a delta of 0.02 moves it 0.06 along its own x axis.
 */
#include "framework/basics/Move.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

ENGINE_REFLECT(Kestro::Skyrondel::Utility::Basics::Move, "Kestro.Skyrondel.Utility.Basics.Move",
               Engine::ModuleNames::Framework) {
    using Kestro::Skyrondel::Utility::Basics::Move;
    type.Base<Engine::Behaviour>().Field("moveInEditor", &Move::moveInEditor).Field("movement", &Move::movement);
}

namespace Kestro::Skyrondel::Utility::Basics {

void Move::Update() { GetTransform().Translate(movement * Engine::Time::DeltaTime(), Engine::Space::Self); }

} // namespace Kestro::Skyrondel::Utility::Basics
