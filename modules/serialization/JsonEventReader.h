#pragma once
// Reads a value of a declared type straight from JSON text in one pass over the parser's
// events, building records as they come instead of a JSON tree first. Fields that hold
// their value type themselves (numbers, strings, records, lists of them) are written in
// place as their values arrive, without a box per value. It reads what the tree reader
// reads: members are set in key order with the last of equal keys winning, and a syntax
// error anywhere in the text wins over a conversion error. (Of a text with several
// conversion errors, the one reported may be another of them.)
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
