#pragma once
// The map and list the JSON reader builds (JsonObject, JsonArray), the results of a decode
// (IJsonResult), and a further map with checked conversions by key (JsonTable).
#include "core/json/JsonValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace JsonWorkaround {

// Keys in the order they were first added.
class JsonMap {
public:
    using Entry = std::pair<std::string, JsonValue>;

    bool Contains(const std::string& key) const { return Find(key) != nullptr; }
    const JsonValue* Find(const std::string& key) const;
    // Adds the entry or replaces the value of a key already present.
    void Put(const std::string& key, JsonValue value);
    const std::vector<Entry>& Entries() const { return entries; }
    std::size_t Size() const { return entries.size(); }

private:
    std::vector<Entry> entries;
};

class IJsonResult {
public:
    virtual ~IJsonResult() = default;
    virtual std::shared_ptr<JsonObject> ToObject() = 0;
    virtual std::shared_ptr<JsonArray> ToArray() = 0;
};

class JsonObject : public JsonMap, public IJsonResult, public std::enable_shared_from_this<JsonObject> {
public:
    JsonObject() = default;
    explicit JsonObject(const JsonMap& map) : JsonMap(map) {}

    std::shared_ptr<JsonObject> ToObject() override { return shared_from_this(); }
    std::shared_ptr<JsonArray> ToArray() override { return nullptr; }

    // Throws Engine::ArgumentException "Object already contains key!" for a present key.
    void SetValue(JsonValue value, const std::string& key);

    // The getters give 0, false or the empty text for an absent or none entry and for one
    // whose text form does not convert. GetInt falls back to the floating-point reading,
    // truncated, when that fits in 32 bits.
    std::optional<std::int32_t> GetInt(const std::string& field) const;
    std::optional<double> GetDouble(const std::string& field) const;
    // A JSON boolean as itself; otherwise true for the text forms "true" and "1".
    std::optional<bool> GetBool(const std::string& field) const;
    std::string GetString(const std::string& field) const;
    // The entry when it is of that kind, else null; an absent key throws KeyNotFoundException.
    std::shared_ptr<JsonObject> GetObject(const std::string& field) const;
    std::shared_ptr<JsonArray> GetArray(const std::string& field) const;
};

class JsonArray : public std::vector<JsonValue>, public IJsonResult, public std::enable_shared_from_this<JsonArray> {
public:
    using std::vector<JsonValue>::vector;

    std::shared_ptr<JsonObject> ToObject() override { return nullptr; }
    std::shared_ptr<JsonArray> ToArray() override { return shared_from_this(); }

    // By index; an index outside the list gives 0, false, the empty text or null.
    std::optional<std::int32_t> GetInt(std::int64_t index) const;
    std::optional<double> GetDouble(std::int64_t index) const;
    std::optional<bool> GetBool(std::int64_t index) const;
    std::string GetString(std::int64_t index) const;
    // The entry's text form read again as JSON, when that gives an object (a list).
    std::shared_ptr<JsonObject> GetObject(std::int64_t index) const;
    std::shared_ptr<JsonArray> GetArray(std::int64_t index) const;

private:
    const JsonValue* At(std::int64_t index) const;
};

// Every operation throws Engine::KeyNotFoundException for an absent key.
class JsonTable : public JsonMap {
public:
    // The entry when it is a table (a list); null for a none entry; any other kind throws
    // Engine::InvalidCastException.
    std::shared_ptr<JsonTable> GetSubtable(const std::string& key) const;
    std::shared_ptr<JsonArray> ToArray(const std::string& key) const;
    bool IsArray(const std::string& key) const;
    bool IsTable(const std::string& key) const;

    // The entry as JSON: an object, a text, a boolean or any number; the empty text for a
    // none entry and for other kinds.
    std::string ToJson(const std::string& key) const;
    // The whole table as a JSON object.
    std::string ToJson() const;

    // Checked conversions: a double rounds half to even, a value outside the target throws
    // Engine::OverflowException, a text that is no number Engine::FormatException, a
    // container Engine::InvalidCastException; none gives 0, false or the empty text.
    std::int32_t ToInt(const std::string& key) const;
    double ToDouble(const std::string& key) const;
    bool ToBoolean(const std::string& key) const;
    std::string ToString(const std::string& key) const;
    // The table itself is no number or boolean: these throw Engine::InvalidCastException.
    std::int32_t ToInt() const;
    double ToDouble() const;
    bool ToBoolean() const;

private:
    const JsonValue& Entry(const std::string& key) const;
};

} // namespace JsonWorkaround
