/*
 * Turns the object by rotation times the frame delta and, unless rotateChildren is set, undoes
 * that turn on its direct children.
 */
#include "framework/basics/Rotator.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

ENGINE_REFLECT(Kestro::Skyrondel::Utility::Basics::Rotator, "Kestro.Skyrondel.Utility.Basics.Rotator",
               Engine::ModuleNames::Framework) {
    using Kestro::Skyrondel::Utility::Basics::Rotator;
    type.Base<Engine::Behaviour>().Field("rotation", &Rotator::rotation).Field("rotateChildren", &Rotator::rotateChildren);
}

namespace Kestro::Skyrondel::Utility::Basics {

void Rotator::Update() {
    Engine::Transform& transform = GetTransform();
    Engine::Vector3 turn = rotation * Engine::Time::DeltaTime();
    transform.Rotate(turn, Engine::Space::Self);
    // Children turn along with their parent. At rotation (0, 0, 90) and a delta of 0.02 the parent
    // turns 1.8 degrees, so each direct child gets -1.8; deeper descendants follow it.
    if (rotateChildren) return;
    for (std::size_t i = 0; i < transform.ChildCount(); ++i) transform.GetChild(i)->Rotate(-turn, Engine::Space::Self);
}

} // namespace Kestro::Skyrondel::Utility::Basics
