#include "core/json/JsonWriter.h"

#include "core/json/JsonContainers.h"
#include "engine/base/Exceptions.h"
#include "engine/base/TextForm.h"

#include <cmath>
#include <cstdio>

namespace JsonWorkaround {
namespace {

std::string WriteMap(const JsonMap& map) {
    std::string out = "{";
    for (const auto& [key, value] : map.Entries()) {
        if (out.size() > 1) out += ",";
        out += WriteJsonString(key) + ":" + WriteJson(value);
    }
    return out + "}";
}

} // namespace

std::string WriteJsonString(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

std::string WriteJson(const JsonValue& value) {
    struct Writer {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int32_t i) const { return std::to_string(i); }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const {
            if (!std::isfinite(d)) throw Engine::ArgumentException("JSON has no form for " + Engine::ToText(d) + ".", "value");
            return Engine::ToText(d);
        }
        std::string operator()(const std::string& s) const { return WriteJsonString(s); }
        std::string operator()(const std::shared_ptr<JsonObject>& o) const { return o ? WriteMap(*o) : "null"; }
        std::string operator()(const std::shared_ptr<JsonTable>& t) const { return t ? WriteMap(*t) : "null"; }
        std::string operator()(const std::shared_ptr<JsonArray>& a) const {
            if (!a) return "null";
            std::string out = "[";
            for (const JsonValue& item : *a) {
                if (out.size() > 1) out += ",";
                out += WriteJson(item);
            }
            return out + "]";
        }
    };
    return std::visit(Writer{}, value.Raw());
}

JsonValue::JsonValue(std::shared_ptr<JsonObject> object) {
    if (object) value = std::move(object);
}
JsonValue::JsonValue(std::shared_ptr<JsonArray> array) {
    if (array) value = std::move(array);
}
JsonValue::JsonValue(std::shared_ptr<JsonTable> table) {
    if (table) value = std::move(table);
}

std::string JsonValue::TextForm() const {
    struct Text {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(bool b) const { return Engine::ToText(b); }
        std::string operator()(std::int32_t i) const { return std::to_string(i); }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const { return Engine::ToText(d); }
        std::string operator()(const std::string& s) const { return s; }
    };
    if (Is<std::shared_ptr<JsonObject>>() || Is<std::shared_ptr<JsonArray>>() || Is<std::shared_ptr<JsonTable>>())
        return WriteJson(*this);
    return std::visit(
        [](const auto& held) -> std::string {
            if constexpr (requires { Text{}(held); }) return Text{}(held);
            else return "";
        },
        value);
}

} // namespace JsonWorkaround
