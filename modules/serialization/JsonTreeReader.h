#pragma once
// Reads a value of a declared type from a parsed JSON tree. The event reader hands it the
// rare subtrees it cannot build in one pass (untyped values, an object whose "$type" does
// not come first).
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/reflection/Box.h"
#include "modules/serialization/ReflectedJson.h"

namespace Kestro::Modules::Serialization {

class JsonTreeReader {
public:
    explicit JsonTreeReader(const JsonStyle& style) : style(style) {}

    Engine::Box Value(const nlohmann::json& json, const Engine::TypeInfo* type) const;
    // The class a "$type" text chooses for the declared type, or the declared type itself
    // when the style lets no "$type" choose there.
    const Engine::TypeInfo* ChosenType(const nlohmann::json& typeName, const Engine::TypeInfo* declared) const;
    const Engine::TypeInfo* ChosenType(std::string_view typeName, const Engine::TypeInfo* declared) const;
    // Throws what reading a JSON value of that kind as the type throws.
    [[noreturn]] static void ThrowCannotRead(const char* jsonKind, const Engine::TypeInfo* type);

private:
    // Whether a "$type" chooses the class of an object declared as this type.
    bool Chooses(const Engine::TypeInfo* declared) const;
    Engine::Box Object(const nlohmann::json& json, const Engine::TypeInfo* declared) const;

    const JsonStyle& style;
};

} // namespace Kestro::Modules::Serialization
