/*
 * Turns configuration objects into JSON text and back by handing both directions to ReflectedJson
 * with one shared style. The constructor starts from the typed style and plugs in
 * ResolveMovementType, which maps a class name in the text to a type. Both calls are const and
 * leave the style as the constructor set it.
 */
#include "config/moduleManagement/ConfigManagerSerializer.h"

#include <array>
#include <string>

#include "config/levels/MovementData.h"
#include "engine/base/Exceptions.h"
#include "engine/reflection/TypeInfo.h"

namespace Kestro::Skyrondel::ModuleManagement {
namespace {

using Engine::TypeInfo;
using Kestro::Modules::Serialization::JsonStyle;
using Kestro::Modules::Serialization::ReflectedJson;
namespace Movement = Kestro::SkyRondelEditor::Serialization;

// The class a movement's "$type" names: its text up to the first comma (the code module
// after it is not checked).
const TypeInfo* ResolveMovementType(std::string_view typeName, const TypeInfo* declared) {
    static const std::array<const TypeInfo*, 4> allowed = {
        Engine::TypeOf<Movement::MovementData>(), Engine::TypeOf<Movement::LinearMovementData>(),
        Engine::TypeOf<Movement::RotationData>(), Engine::TypeOf<Movement::ScalingData>()};
    // For "A.B , Game" the cut leaves "A.B " and the loops strip the spaces. Without a comma, find
    // gives npos and substr keeps the whole text.
    std::string_view name = typeName.substr(0, typeName.find(','));
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    // Both tests must hold: a listed class that does not fit the declared type is refused with the
    // same exception as an unlisted name.
    for (const TypeInfo* type : allowed)
        if (type->FullName() == name && type->IsAssignableTo(declared)) return type;
    throw Engine::FormatException("Type specified in JSON '" + std::string(typeName) + "' is not allowed for a member of type '" +
                                  declared->FullName() + "'.");
}

} // namespace

ConfigManagerSerializer::ConfigManagerSerializer() : style(JsonStyle::Typed()) { style.resolveType = ResolveMovementType; }

std::string ConfigManagerSerializer::Serialize(const Engine::Box& obj) const { return ReflectedJson::Write(obj, style); }

Engine::Box ConfigManagerSerializer::DeSerialize(std::string_view text, const Engine::TypeInfo* type) const {
    return ReflectedJson::Read(text, type, style);
}

} // namespace Kestro::Skyrondel::ModuleManagement
