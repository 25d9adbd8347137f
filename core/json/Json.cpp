/*
 * Converts between JSON text and JsonValue trees. Encoding wraps the value and leaves the text to
 * the writer. Decoding feeds the parser's events to a Builder, which keeps the containers still
 * open on a stack, and the typed decoders then check the kind of value that decode returns.
 */
#include "core/json/Json.h"

#include "core/json/JsonWriter.h"
#include "engine/base/Exceptions.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace JsonWorkaround {
namespace {

// Builds JsonObject and JsonArray values straight from the parser's events, so that whole
// and floating-point numbers keep their kinds.
class Builder : public nlohmann::json_sax<nlohmann::json> {
public:
    JsonValue result;

    bool null() override { return Add(JsonValue()); }
    bool boolean(bool value) override { return Add(value); }
    bool number_integer(number_integer_t value) override { return Add(static_cast<std::int64_t>(value)); }
    bool number_unsigned(number_unsigned_t value) override {
        // Non-negative whole numbers arrive here, so 5 must still become a signed integer. Only
        // values above INT64_MAX, such as 9223372036854775808, turn into doubles.
        if (value <= static_cast<number_unsigned_t>(INT64_MAX)) return Add(static_cast<std::int64_t>(value));
        return Add(static_cast<double>(value));
    }
    bool number_float(number_float_t value, const string_t&) override { return Add(static_cast<double>(value)); }
    bool string(string_t& value) override { return Add(value); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return Open(JsonValue(std::make_shared<JsonObject>())); }
    bool key(string_t& value) override {
        pendingKey = value;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(JsonValue(std::make_shared<JsonArray>())); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    bool Add(JsonValue value) {
        // With no container open, the value is the root of the document.
        if (open.empty()) {
            result = std::move(value);
        } else if (auto object = open.back().Get<std::shared_ptr<JsonObject>>()) {
            (*object)->Put(pendingKey, std::move(value)); // a later duplicate wins
        } else {
            (*open.back().Get<std::shared_ptr<JsonArray>>())->push_back(std::move(value));
        }
        return true;
    }
    bool Open(JsonValue container) {
        // Returning false stops the parser, so text nested deeper than MaxDepth fails as a whole.
        if (static_cast<int>(open.size()) >= Json::MaxDepth) return false;
        // Attached to its parent while pendingKey still holds the container's own key: in
        // {"a":{"b":1}}, "b" replaces "a" right afterwards. The parent and the stack share the
        // container through its pointer, so members added later show in both.
        Add(container);
        open.push_back(std::move(container));
        return true;
    }
    bool Close() {
        open.pop_back();
        return true;
    }

    std::vector<JsonValue> open;
    std::string pendingKey;
};

[[noreturn]] void ThrowNotA(const char* kind, std::string_view json) {
    // Quotes at most 64 bytes of the input, which keeps the message short.
    throw Engine::FormatException("Not a JSON " + std::string(kind) + ": " + std::string(json.substr(0, 64)));
}

} // namespace

std::string Json::encode(const JsonValue& value) { return WriteJson(value); }
std::string Json::Encode(const JsonObject& value) { return WriteJson(JsonValue(std::make_shared<JsonObject>(value))); }
std::string Json::Encode(const JsonArray& value) { return WriteJson(JsonValue(std::make_shared<JsonArray>(value))); }
std::string Json::Encode(const std::string& value) { return WriteJsonString(value); }
std::string Json::Encode(bool value) { return WriteJson(value); }
std::string Json::Encode(double value) { return WriteJson(value); }

JsonValue Json::decode(std::string_view json) {
    Builder builder;
    // A failed parse drops the partial tree and returns the same empty value that the text "null"
    // gives, so callers cannot tell the two apart.
    if (!nlohmann::json::sax_parse(json.begin(), json.end(), &builder)) return {};
    return builder.result;
}

JsonValue Json::Decode(std::string_view json) {
    JsonValue value = decode(json);
    // A bare scalar such as "5" parses, but gives an empty value here.
    if (value.Is<std::shared_ptr<JsonObject>>() || value.Is<std::shared_ptr<JsonArray>>()) return value;
    return {};
}

std::optional<std::string> Json::DecodeString(std::string_view json) {
    JsonValue value = decode(json);
    if (const std::string* text = value.Get<std::string>()) return *text;
    return std::nullopt;
}

double Json::DecodeDouble(std::string_view json) {
    JsonValue value = decode(json);
    // Whole numbers are kept as integers, so "2" throws while "2.0" gives 2.
    if (const double* number = value.Get<double>()) return *number;
    ThrowNotA("floating-point number", json);
}

bool Json::DecodeBool(std::string_view json) {
    JsonValue value = decode(json);
    if (const bool* flag = value.Get<bool>()) return *flag;
    ThrowNotA("boolean", json);
}

} // namespace JsonWorkaround
