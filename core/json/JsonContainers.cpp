#include "core/json/JsonContainers.h"

#include "core/json/Json.h"
#include "core/json/JsonWriter.h"
#include "core/utility/IntegerText.h"
#include "engine/base/Exceptions.h"
#include "engine/base/TextForm.h"
#include "engine/base/WhiteSpace.h"

#include <cctype>
#include <cmath>
#include <limits>

namespace JsonWorkaround {
namespace {

using Kestro::Skyrondel::Utility::ParseInt32;
using Kestro::Skyrondel::Utility::TryParseInt32;

std::string Trimmed(const std::string& text) { return std::string(Engine::TrimWhiteSpace(text)); }

bool TryParseNumber(const std::string& text, double& result) { return Engine::TryParseDouble(Trimmed(text), result); }

bool FitsInt32(double value) {
    return std::isfinite(value) && value > std::numeric_limits<std::int32_t>::min() - 1.0 &&
           value < std::numeric_limits<std::int32_t>::max() + 1.0;
}

std::int32_t IntOf(const JsonValue& value, bool floatFallback) {
    const std::string text = value.TextForm();
    std::int32_t whole = 0;
    if (TryParseInt32(text, whole)) return whole;
    double number = 0;
    if (floatFallback && TryParseNumber(text, number) && FitsInt32(std::trunc(number))) return static_cast<std::int32_t>(std::trunc(number));
    return 0;
}

double DoubleOf(const JsonValue& value) {
    double number = 0;
    return TryParseNumber(value.TextForm(), number) ? number : 0;
}

bool BoolOf(const JsonValue& value) {
    if (const bool* flag = value.Get<bool>()) return *flag;
    const std::string text = value.TextForm();
    return text == "true" || text == "1";
}

bool IsContainer(const JsonValue& value) {
    return value.Is<std::shared_ptr<JsonObject>>() || value.Is<std::shared_ptr<JsonArray>>() ||
           value.Is<std::shared_ptr<JsonTable>>();
}

// The entry's text form read again as JSON, when that gives a container of that kind.
template <class Container>
std::shared_ptr<Container> Reparsed(const JsonValue* value) {
    if (!value) return nullptr;
    const JsonValue parsed = Json::decode(value->TextForm());
    const auto* container = parsed.Get<std::shared_ptr<Container>>();
    return container ? *container : nullptr;
}

[[noreturn]] void ThrowCast(const char* target) {
    throw Engine::InvalidCastException(std::string("A JSON container cannot be converted to ") + target + ".");
}

} // namespace

const JsonValue* JsonMap::Find(const std::string& key) const {
    for (const auto& entry : entries)
        if (entry.first == key) return &entry.second;
    return nullptr;
}

void JsonMap::Put(const std::string& key, JsonValue value) {
    for (auto& entry : entries)
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    entries.emplace_back(key, std::move(value));
}

void JsonObject::SetValue(JsonValue value, const std::string& key) {
    if (Contains(key)) throw Engine::ArgumentException("Object already contains key!", "key");
    Put(key, std::move(value));
}

std::optional<std::int32_t> JsonObject::GetInt(const std::string& field) const {
    const JsonValue* value = Find(field);
    return value && !value->IsNone() ? IntOf(*value, true) : 0;
}

std::optional<double> JsonObject::GetDouble(const std::string& field) const {
    const JsonValue* value = Find(field);
    return value && !value->IsNone() ? DoubleOf(*value) : 0.0;
}

std::optional<bool> JsonObject::GetBool(const std::string& field) const {
    const JsonValue* value = Find(field);
    return value && !value->IsNone() && BoolOf(*value);
}

std::string JsonObject::GetString(const std::string& field) const {
    const JsonValue* value = Find(field);
    return value ? value->TextForm() : "";
}

std::shared_ptr<JsonObject> JsonObject::GetObject(const std::string& field) const {
    const JsonValue* value = Find(field);
    if (!value) throw Engine::KeyNotFoundException("The given key '" + field + "' was not present in the dictionary.");
    const auto* object = value->Get<std::shared_ptr<JsonObject>>();
    return object ? *object : nullptr;
}

std::shared_ptr<JsonArray> JsonObject::GetArray(const std::string& field) const {
    const JsonValue* value = Find(field);
    if (!value) throw Engine::KeyNotFoundException("The given key '" + field + "' was not present in the dictionary.");
    const auto* array = value->Get<std::shared_ptr<JsonArray>>();
    return array ? *array : nullptr;
}

const JsonValue* JsonArray::At(std::int64_t index) const {
    if (index < 0 || index >= static_cast<std::int64_t>(size())) return nullptr;
    return &(*this)[static_cast<std::size_t>(index)];
}

std::optional<std::int32_t> JsonArray::GetInt(std::int64_t index) const {
    const JsonValue* value = At(index);
    return value ? IntOf(*value, false) : 0;
}

std::optional<double> JsonArray::GetDouble(std::int64_t index) const {
    const JsonValue* value = At(index);
    return value ? DoubleOf(*value) : 0.0;
}

std::optional<bool> JsonArray::GetBool(std::int64_t index) const {
    const JsonValue* value = At(index);
    return value && BoolOf(*value);
}

std::string JsonArray::GetString(std::int64_t index) const {
    const JsonValue* value = At(index);
    return value ? value->TextForm() : "";
}

std::shared_ptr<JsonObject> JsonArray::GetObject(std::int64_t index) const { return Reparsed<JsonObject>(At(index)); }
std::shared_ptr<JsonArray> JsonArray::GetArray(std::int64_t index) const { return Reparsed<JsonArray>(At(index)); }

const JsonValue& JsonTable::Entry(const std::string& key) const {
    const JsonValue* value = Find(key);
    if (!value) throw Engine::KeyNotFoundException("The given key '" + key + "' was not present in the dictionary.");
    return *value;
}

std::shared_ptr<JsonTable> JsonTable::GetSubtable(const std::string& key) const {
    const JsonValue& value = Entry(key);
    if (value.IsNone()) return nullptr;
    if (const auto* table = value.Get<std::shared_ptr<JsonTable>>()) return *table;
    throw Engine::InvalidCastException("The entry '" + key + "' is not a table.");
}

std::shared_ptr<JsonArray> JsonTable::ToArray(const std::string& key) const {
    const JsonValue& value = Entry(key);
    if (value.IsNone()) return nullptr;
    if (const auto* array = value.Get<std::shared_ptr<JsonArray>>()) return *array;
    throw Engine::InvalidCastException("The entry '" + key + "' is not a list.");
}

bool JsonTable::IsArray(const std::string& key) const { return Entry(key).Is<std::shared_ptr<JsonArray>>(); }
bool JsonTable::IsTable(const std::string& key) const { return Entry(key).Is<std::shared_ptr<JsonTable>>(); }

std::string JsonTable::ToJson(const std::string& key) const {
    const JsonValue& value = Entry(key);
    if (value.Is<std::shared_ptr<JsonObject>>() || value.Is<std::string>() || value.Is<bool>() ||
        value.Is<std::int32_t>() || value.Is<std::int64_t>() || value.Is<double>())
        return WriteJson(value);
    return "";
}

std::string JsonTable::ToJson() const { return WriteJson(JsonValue(std::make_shared<JsonObject>(*this))); }

std::int32_t JsonTable::ToInt(const std::string& key) const {
    const JsonValue& value = Entry(key);
    if (value.IsNone()) return 0;
    if (const bool* flag = value.Get<bool>()) return *flag ? 1 : 0;
    if (const auto* i = value.Get<std::int32_t>()) return *i;
    if (const auto* l = value.Get<std::int64_t>()) {
        if (*l < std::numeric_limits<std::int32_t>::min() || *l > std::numeric_limits<std::int32_t>::max())
            throw Engine::OverflowException("Value was either too large or too small for an Int32.");
        return static_cast<std::int32_t>(*l);
    }
    if (const double* d = value.Get<double>()) {
        const double rounded = std::nearbyint(*d);
        if (!FitsInt32(rounded)) throw Engine::OverflowException("Value was either too large or too small for an Int32.");
        return static_cast<std::int32_t>(rounded);
    }
    if (const std::string* text = value.Get<std::string>()) return ParseInt32(*text);
    ThrowCast("a 32-bit integer");
}

double JsonTable::ToDouble(const std::string& key) const {
    const JsonValue& value = Entry(key);
    if (value.IsNone()) return 0;
    if (IsContainer(value)) ThrowCast("a floating-point number");
    if (const bool* flag = value.Get<bool>()) return *flag ? 1 : 0;
    if (const std::string* text = value.Get<std::string>()) {
        double number = 0;
        if (!TryParseNumber(*text, number))
            throw Engine::FormatException("The input string '" + *text + "' was not in a correct format.");
        return number;
    }
    return DoubleOf(value);
}

bool JsonTable::ToBoolean(const std::string& key) const {
    const JsonValue& value = Entry(key);
    if (value.IsNone()) return false;
    if (IsContainer(value)) ThrowCast("a boolean");
    if (const bool* flag = value.Get<bool>()) return *flag;
    if (const std::string* text = value.Get<std::string>()) {
        std::string lower = Trimmed(*text);
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower == "true") return true;
        if (lower == "false") return false;
        throw Engine::FormatException("String '" + *text + "' was not recognized as a valid Boolean.");
    }
    return DoubleOf(value) != 0;
}

std::string JsonTable::ToString(const std::string& key) const { return Entry(key).TextForm(); }

std::int32_t JsonTable::ToInt() const { ThrowCast("a 32-bit integer"); }
double JsonTable::ToDouble() const { ThrowCast("a floating-point number"); }
bool JsonTable::ToBoolean() const { ThrowCast("a boolean"); }

} // namespace JsonWorkaround
