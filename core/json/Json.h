#pragma once
// JSON text to values and back. Objects become JsonObject, lists JsonArray (see JsonValue
// for numbers); a later duplicate key replaces an earlier one; text that is not JSON, or
// that nests deeper than 512 levels, decodes to none.
#include "core/json/JsonContainers.h"

#include <optional>
#include <string>
#include <string_view>

namespace JsonWorkaround {

class Json {
public:
    static constexpr int MaxDepth = 512;

    // The writer's text of a value: maps as objects, lists, texts, booleans, numbers, none
    // as null. A NaN or infinite number throws Engine::ArgumentException.
    static std::string encode(const JsonValue& value);
    static std::string Encode(const JsonObject& value);
    static std::string Encode(const JsonArray& value);
    static std::string Encode(const std::string& value);
    static std::string Encode(bool value);
    static std::string Encode(double value);

    static JsonValue decode(std::string_view json);
    // The value when it is an object or a list, else none.
    static JsonValue Decode(std::string_view json);
    static std::optional<std::string> DecodeString(std::string_view json);
    // Throw Engine::FormatException unless the text is a floating-point number (a whole
    // number is not one) or a boolean.
    static double DecodeDouble(std::string_view json);
    static bool DecodeBool(std::string_view json);
};

} // namespace JsonWorkaround
