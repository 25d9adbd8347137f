#include "modules/serialization/ReflectedJson.h"

#include <cctype>
#include <mutex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "engine/reflection/BoxJson.h"
#include "engine/reflection/BoxTraits.h"
#include "engine/reflection/TypeInfo.h"
#include "modules/serialization/JsonAttributes.h"

namespace Kestro::Modules::Serialization {
namespace {

using Engine::Box;
using Engine::MemberInfo;
using Engine::TypeInfo;
using InputJson = nlohmann::json;
using OutputJson = nlohmann::ordered_json;

constexpr const char* TypeMember = "$type";

std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// The members a style writes and reads for one type, with their JSON names and look-ups.
struct TypeMembers {
    struct Entry {
        const MemberInfo* member;
        std::string jsonName;
    };
    std::vector<Entry> entries;
    std::unordered_map<std::string, std::size_t> byName;
    std::unordered_map<std::string, std::size_t> byLowerName; // the first of each folded name

    const MemberInfo* Find(const std::string& name, bool ignoreCase) const {
        if (auto found = byName.find(name); found != byName.end()) return entries[found->second].member;
        if (!ignoreCase) return nullptr;
        auto found = byLowerName.find(LowerAscii(name));
        return found == byLowerName.end() ? nullptr : entries[found->second].member;
    }
};

bool Serialized(const MemberInfo& member) {
    return member.IsPublic() && !member.IsStatic() && member.CanRead() && !member.HasAttribute<NonSerializedAttribute>();
}

TypeMembers Collect(const TypeInfo* type) {
    TypeMembers members;
    auto add = [&](const MemberInfo* member) {
        auto renamed = member->GetAttribute<JsonNameAttribute>();
        std::string name = renamed ? renamed->Name : member->Name();
        members.byName.emplace(name, members.entries.size());
        members.byLowerName.emplace(LowerAscii(name), members.entries.size());
        members.entries.push_back({member, std::move(name)});
    };
    // Base members first, as the records declare them.
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = type; t && t->IsRegistered(); t = t->BaseType()) chain.insert(chain.begin(), t);
    for (const TypeInfo* t : chain) {
        for (const auto& field : t->DeclaredFields())
            if (Serialized(*field)) add(field.get());
        for (const auto& property : t->DeclaredProperties())
                if (Serialized(*property) && property->CanWrite() && property->IndexParameters().empty()) add(property.get());
    }
    return members;
}

const TypeMembers& MembersOf(const TypeInfo* type) {
    static std::mutex mutex;
    static std::unordered_map<const TypeInfo*, TypeMembers> cache;
    std::lock_guard lock(mutex);
    auto found = cache.find(type);
    if (found == cache.end()) found = cache.emplace(type, Collect(type)).first;
    return found->second;
}

bool HasRegisteredSubclasses(const TypeInfo* declared) {
    static std::mutex mutex;
    static std::unordered_map<const TypeInfo*, bool> cache;
    std::lock_guard lock(mutex);
    if (auto found = cache.find(declared); found != cache.end()) return found->second;
    bool any = false;
    for (const TypeInfo* type : Engine::TypeRegistry::Instance().AllTypes())
        for (const TypeInfo* base = type->BaseType(); base && !any; base = base->BaseType()) any = base == declared;
    cache.emplace(declared, any);
    return any;
}

[[noreturn]] void ThrowCannotRead(const InputJson& json, const TypeInfo* type) {
    throw Engine::InvalidCastException("Cannot read a JSON " + std::string(json.type_name()) + " as type '" +
                                       type->FullName() + "'.");
}

class Reader {
public:
    explicit Reader(const JsonStyle& style) : style(style) {}

    Box Value(const InputJson& json, const TypeInfo* type) const {
        if (json.is_null() || !type) return Engine::BoxFromJson(json, type);
        switch (type->Kind()) {
        case Engine::TypeKind::List: {
            if (!json.is_array()) ThrowCannotRead(json, type);
            std::vector<Box> items;
            items.reserve(json.size());
            for (const auto& item : json) items.push_back(Value(item, type->ElementType()));
            return Box::List(std::move(items), type);
        }
        case Engine::TypeKind::Dictionary: {
            if (!json.is_object()) ThrowCannotRead(json, type);
            std::map<std::string, Box> items;
            for (const auto& [key, item] : json.items())
                if (key != TypeMember) items.emplace(key, Value(item, type->ElementType()));
            return Box::Dictionary(std::move(items), type);
        }
        case Engine::TypeKind::Class:
        case Engine::TypeKind::Struct: return Object(json, type);
        default: return Engine::BoxFromJson(json, type);
        }
    }

private:
    Box Object(const InputJson& json, const TypeInfo* declared) const {
        if (!json.is_object()) ThrowCannotRead(json, declared);
        const TypeInfo* type = declared;
        auto typeName = json.find(TypeMember);
        if (typeName != json.end() && style.resolveType && HasRegisteredSubclasses(declared)) {
            if (!typeName->is_string()) ThrowCannotRead(*typeName, Engine::TypeOf<std::string>());
            type = style.resolveType(typeName->get_ref<const std::string&>(), declared);
        }
        if (!type->IsRegistered() || !type->CanCreate()) ThrowCannotRead(json, type);
        Box object = type->CreateInstance();
        const TypeMembers& members = MembersOf(type);
        for (const auto& [key, item] : json.items()) {
            if (key == TypeMember) continue;
            const MemberInfo* member = members.Find(key, style.ignoreCase);
            if (member && member->CanWrite()) member->SetValue(object, Value(item, member->ValueType()));
        }
        return object;
    }

    const JsonStyle& style;
};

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
        const TypeInfo* type = object.Type();
        OutputJson json = OutputJson::object();
        if (style.typeNames) json[TypeMember] = ReflectedJson::TypeNameText(type);
        for (const auto& entry : MembersOf(type).entries)
            json[entry.jsonName] = Value(entry.member->GetValue(object));
        return json;
    }

    const JsonStyle& style;
};

} // namespace

JsonStyle JsonStyle::Plain() { return {}; }

JsonStyle JsonStyle::Typed() {
    JsonStyle style;
    style.ignoreCase = true;
    style.typeNames = true;
    style.indent = 2;
    return style;
}

std::string ReflectedJson::TypeNameText(const TypeInfo* type) {
    if (type->ModuleName().empty()) return type->FullName();
    return type->FullName() + ", " + type->ModuleName();
}

std::string ReflectedJson::Write(const Box& value, const JsonStyle& style) {
    return Writer(style).Value(value).dump(style.indent, ' ', false, OutputJson::error_handler_t::replace);
}

Box ReflectedJson::Read(std::string_view text, const TypeInfo* type, const JsonStyle& style) {
    InputJson json;
    try {
        json = InputJson::parse(text);
    } catch (const InputJson::exception& error) {
        throw Engine::FormatException(std::string("The text is not valid JSON: ") + error.what());
    }
    return Reader(style).Value(json, type);
}

} // namespace Kestro::Modules::Serialization
