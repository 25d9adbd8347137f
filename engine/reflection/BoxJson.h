#pragma once
// Boxes to and from JSON, for scene descriptions and save files. Kept apart from Box.h so
// that only the files that read or write JSON pay for nlohmann.
#include <nlohmann/json.hpp>

#include "engine/reflection/Box.h"

namespace Engine {

class TypeInfo;

// Numbers keep their value, enums become their value name (or number when unnamed), a
// registered object becomes an object of its public instance fields and read-write
// properties. Engine object references and opaque values cannot be written.
nlohmann::json BoxToJson(const Box& box);

// Reads a value of the given type: built-in kinds exactly (range-checked), enums by name or
// number, lists and dictionaries element by element, registered types by creating an
// instance and setting its members by name. A null type (or the root object type) takes
// the natural kind: integers as Int32 when they fit, else Int64; other numbers as Double.
Box BoxFromJson(const nlohmann::json& json, const TypeInfo* type);

} // namespace Engine
