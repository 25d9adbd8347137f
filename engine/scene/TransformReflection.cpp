// The transforms' public properties in the registry, so code can read and write them by
// name (locks that hold chosen properties fixed, for one).
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/RectTransform.h"

// Registers Quaternion, Transform and RectTransform under their names, so values can be reached by
// name. The quaternion exposes its components as plain fields, while the transforms expose getter
// and setter pairs, so a write to a Transform property by name runs the same change marking as a
// direct call.
ENGINE_REFLECT(Engine::Quaternion, "Engine.Quaternion", Engine::ModuleNames::Engine) {
    using Engine::Quaternion;
    type.Struct().Field("x", &Quaternion::x).Field("y", &Quaternion::y).Field("z", &Quaternion::z).Field("w", &Quaternion::w);
}

ENGINE_REFLECT(Engine::Transform, "Engine.Transform", Engine::ModuleNames::Engine) {
    using Engine::Transform;
    // LocalPosition and its setter are virtual, and a member pointer keeps that, so a derived
    // transform's overrides are used. LossyScale, Up and Right are given a getter alone because
    // Transform has no setter for them.
    type.Property("Position", &Transform::Position, &Transform::SetPosition)
        .Property("LocalPosition", &Transform::LocalPosition, &Transform::SetLocalPosition)
        .Property("EulerAngles", &Transform::EulerAngles, &Transform::SetEulerAngles)
        .Property("LocalEulerAngles", &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles)
        .Property("Rotation", &Transform::Rotation, &Transform::SetRotation)
        .Property("LocalRotation", &Transform::LocalRotation, &Transform::SetLocalRotation)
        .Property("LocalScale", &Transform::LocalScale, &Transform::SetLocalScale)
        .Property("LossyScale", &Transform::LossyScale)
        .Property("Up", &Transform::Up)
        .Property("Right", &Transform::Right);
}

ENGINE_REFLECT(Engine::RectTransform, "Engine.RectTransform", Engine::ModuleNames::Engine) {
    using Engine::RectTransform;
    // Naming the base links this type to Transform's registration, so only the rect's own
    // properties are listed.
    type.Base<Engine::Transform>()
        .Property("AnchorMin", &RectTransform::AnchorMin, &RectTransform::SetAnchorMin)
        .Property("AnchorMax", &RectTransform::AnchorMax, &RectTransform::SetAnchorMax)
        .Property("Pivot", &RectTransform::Pivot, &RectTransform::SetPivot)
        .Property("AnchoredPosition", &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition)
        .Property("SizeDelta", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta);
}
