#pragma once
// JSON text of registered records through the reflection registry: public instance fields
// and read-write properties (which stand for serialized fields here), by name, in
// registration order, bases first. Two styles:
//  - Plain: exact names, compact; what the cache index, the version records and the
//    default sheet serializer use.
//  - Typed: indented, every object opening with "$type" (full type name, ", ", code
//    module); members matched by exact name first, then ignoring case.
// Reading skips members that match nothing and leaves absent members as the constructor set
// them. A "$type" member on input chooses the built type only where the style's resolver
// accepts it (and only for a declared type that has registered subclasses); elsewhere it is
// skipped.
#include <functional>
#include <string>
#include <string_view>

#include "engine/reflection/Box.h"

namespace Engine {
class TypeInfo;
}

namespace Kestro::Modules::Serialization {

struct JsonStyle {
    bool ignoreCase = false;
    bool typeNames = false;
    int indent = -1;
    // Given the "$type" text and the declared type, the type to build; it throws to refuse.
    // Empty: "$type" never chooses.
    std::function<const Engine::TypeInfo*(std::string_view typeName, const Engine::TypeInfo* declared)> resolveType;

    static JsonStyle Plain();
    static JsonStyle Typed();
};

class ReflectedJson {
public:
    static std::string Write(const Engine::Box& value, const JsonStyle& style);
    // Throws Engine::FormatException for text that is not JSON (empty text included) and the
    // registry's cast and overflow errors for values of the wrong kind.
    static Engine::Box Read(std::string_view text, const Engine::TypeInfo* type, const JsonStyle& style);

    // "Full.Name, Module" of a registered type.
    static std::string TypeNameText(const Engine::TypeInfo* type);
};

} // namespace Kestro::Modules::Serialization
