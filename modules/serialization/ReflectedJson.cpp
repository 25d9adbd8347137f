/*
 * Writes boxed values as JSON text and hands reading to the event reader. Writer recurses through
 * the box into an ordered JSON tree, which keeps members in the order they are added, and Write
 * then dumps that tree with the style's indent.
 */
#include "modules/serialization/ReflectedJson.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/reflection/BoxJson.h"
#include "engine/reflection/TypeInfo.h"
#include "modules/serialization/JsonEventReader.h"
#include "modules/serialization/TypeMembers.h"

namespace Kestro::Modules::Serialization {
namespace {

using Engine::Box;
using Engine::TypeInfo;
using OutputJson = nlohmann::ordered_json;

class Writer {
public:
    explicit Writer(const JsonStyle& style) : style(style) {}

    OutputJson Value(const Box& value) const {
        switch (value.GetKind()) {
        case Box::Kind::Object: return Object(value);
        case Box::Kind::Enum: return value.Get<Engine::EnumValue>().value;
        case Box::Kind::List: {
            OutputJson array = OutputJson::array();
            for (const Box& item : value.Get<Engine::ListValue>().items) array.push_back(Value(item));
            return array;
        }
        case Box::Kind::Dictionary: {
            OutputJson object = OutputJson::object();
            for (const auto& [key, item] : value.Get<Engine::DictionaryValue>().items) object[key] = Value(item);
            return object;
        }
        default: return OutputJson(Engine::BoxToJson(value));
        }
    }

private:
    OutputJson Object(const Box& object) const {
        // The type comes from the box itself, since no declared type is passed down.
        const TypeInfo* type = object.Type();
        OutputJson json = OutputJson::object();
        // This must run before the member loop: the ordered object appends new keys, and a "$type"
        // that does not come first costs the event reader its single pass.
        if (style.typeNames) json[std::string(TypeMemberName)] = ReflectedJson::TypeNameText(type);
        for (const auto& entry : TypeMembers::Of(type).Entries())
            json[entry.jsonName] = Value(entry.member->GetValue(object));
        return json;
    }

    const JsonStyle& style;
};

} // namespace

JsonStyle JsonStyle::Plain() { return {}; }

// The resolver stays empty, so "$type" is written but chooses nothing on reading until a caller
// sets resolveType.
JsonStyle JsonStyle::Typed() {
    JsonStyle style;
    style.ignoreCase = true;
    style.typeNames = true;
    style.indent = 2;
    return style;
}

// Type "A.B" in module "M" gives "A.B, M"; with an empty module name it gives "A.B" without the
// comma.
std::string ReflectedJson::TypeNameText(const TypeInfo* type) {
    if (type->ModuleName().empty()) return type->FullName();
    return type->FullName() + ", " + type->ModuleName();
}

// An indent of -1 puts everything on one line. The replace handler substitutes U+FFFD for invalid
// UTF-8, where the default handler would throw.
std::string ReflectedJson::Write(const Box& value, const JsonStyle& style) {
    return Writer(style).Value(value).dump(style.indent, ' ', false, OutputJson::error_handler_t::replace);
}

Box ReflectedJson::Read(std::string_view text, const TypeInfo* type, const JsonStyle& style) {
    return JsonEventReader::Read(text, type, style);
}

} // namespace Kestro::Modules::Serialization
