#pragma once
// Reads a value of a declared type straight from JSON text in one pass over the parser's
// events, building boxes and records as they come instead of a JSON tree first. It reads
// exactly what the tree reader reads: members are set in key order with the last of equal
// keys winning, and a syntax error anywhere in the text wins over a conversion error.
#include <string_view>

#include "engine/reflection/Box.h"
#include "modules/serialization/ReflectedJson.h"

namespace Kestro::Modules::Serialization {

class JsonEventReader {
public:
    // Throws as ReflectedJson::Read does.
    static Engine::Box Read(std::string_view text, const Engine::TypeInfo* type, const JsonStyle& style);
};

} // namespace Kestro::Modules::Serialization
