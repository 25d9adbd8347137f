/*
 * Registers the movement base class and its three variants for reflection. Each variant names
 * MovementData as its base and lists only the fields it adds, so startPhaseOffset is described
 * once, on the base. The name strings repeat the members' own spelling, including its mix of upper
 * and lower case.
 */
#include "config/levels/MovementData.h"

#include "engine/math/MathReflection.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

namespace Serialization = Kestro::SkyRondelEditor::Serialization;

ENGINE_REFLECT(Serialization::MovementData, "Kestro.SkyRondelEditor.Serialization.MovementData", Engine::ModuleNames::Game) {
    type.Field("startPhaseOffset", &Serialization::MovementData::startPhaseOffset);
}

ENGINE_REFLECT(Serialization::LinearMovementData, "Kestro.SkyRondelEditor.Serialization.LinearMovementData",
    Engine::ModuleNames::Game) {
    using Linear = Serialization::LinearMovementData;
    type.Base<Serialization::MovementData>()
        .Field("frequency", &Linear::frequency)
        .Field("Path", &Linear::Path)
        .Field("targetScale", &Linear::targetScale);
}

ENGINE_REFLECT(Serialization::RotationData, "Kestro.SkyRondelEditor.Serialization.RotationData", Engine::ModuleNames::Game) {
    using Rotation = Serialization::RotationData;
    type.Base<Serialization::MovementData>().Field("Center", &Rotation::Center).Field("DegPerSecond", &Rotation::DegPerSecond);
}

ENGINE_REFLECT(Serialization::ScalingData, "Kestro.SkyRondelEditor.Serialization.ScalingData", Engine::ModuleNames::Game) {
    using Scaling = Serialization::ScalingData;
    type.Base<Serialization::MovementData>()
        .Field("frequency", &Scaling::frequency)
        .Field("targetScale", &Scaling::targetScale);
}

// Called during static initialisation for its effect, as the result isn't used. Path is a Vector2
// and Center a Vector3, so the fields above refer to math types.
[[maybe_unused]] static const bool mathTypes = Engine::MathTypesRegistered();
