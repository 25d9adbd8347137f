#pragma once
// One JSON value as the reader makes it and the writer takes it. Whole numbers and
// floating-point numbers stay apart: a number with a point or an exponent, or one beyond
// 64 bits, is a double; any other a 64-bit integer. A 32-bit integer is kept as such for
// the tables that are filled by code.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

namespace JsonWorkaround {

class JsonObject;
class JsonArray;
class JsonTable;

class JsonValue {
public:
    using Storage = std::variant<std::monostate, bool, std::int32_t, std::int64_t, double, std::string,
                                 std::shared_ptr<JsonObject>, std::shared_ptr<JsonArray>, std::shared_ptr<JsonTable>>;

    JsonValue() = default;
    JsonValue(std::nullptr_t) {}
    JsonValue(bool value) : value(value) {}
    JsonValue(std::int32_t value) : value(value) {}
    JsonValue(std::int64_t value) : value(value) {}
    JsonValue(double value) : value(value) {}
    JsonValue(std::string value) : value(std::move(value)) {}
    JsonValue(const char* value) : value(std::string(value)) {}
    JsonValue(std::shared_ptr<JsonObject> value);
    JsonValue(std::shared_ptr<JsonArray> value);
    JsonValue(std::shared_ptr<JsonTable> value);

    bool IsNone() const { return std::holds_alternative<std::monostate>(value); }
    template <class T>
    bool Is() const { return std::holds_alternative<T>(value); }
    template <class T>
    const T* Get() const { return std::get_if<T>(&value); }
    const Storage& Raw() const { return value; }

    // Texts as they are, numbers in their invariant decimal form, booleans "True"/"False",
    // containers as their JSON, none as the empty text.
    std::string TextForm() const;

private:
    Storage value;
};

} // namespace JsonWorkaround
