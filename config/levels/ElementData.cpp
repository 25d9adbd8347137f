/*
 * Describes ElementData for reflection, binding each name to a member. The position is private and
 * therefore goes through its getter and setter as a property, while the public members are bound
 * directly as fields. A member added to the struct has no reflection entry until it is listed
 * here.
 */
#include "config/levels/ElementData.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

using Kestro::SkyRondelEditor::Serialization::ElementData;

ENGINE_REFLECT(ElementData, "Kestro.SkyRondelEditor.Serialization.ElementData", Engine::ModuleNames::Game) {
    type.Struct()
        .Field("AnchorOffset", &ElementData::AnchorOffset)
        .Field("ColorId", &ElementData::ColorId)
        .Field("Movement", &ElementData::Movement)
        .Field("RelativeNumber", &ElementData::RelativeNumber)
        .Field("Rotation", &ElementData::Rotation)
        .Field("Scale", &ElementData::Scale)
        .Field("SelfRotationSpeed", &ElementData::SelfRotationSpeed)
        .Field("ShapeId", &ElementData::ShapeId)
        .Field("TrueNumber", &ElementData::TrueNumber)
        .Field("hasDiamond", &ElementData::hasDiamond)
        .Property("LocalPos", &ElementData::LocalPos, &ElementData::SetLocalPos);
}
