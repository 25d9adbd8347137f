#include "modules/serialization/JsonEventReader.h"

#include "core/serialization/JsonNesting.h"

#include <algorithm>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "engine/reflection/BoxJson.h"
#include "engine/reflection/BoxTraits.h"
#include "engine/reflection/TypeInfo.h"
#include "modules/serialization/FastJsonParser.h"
#include "modules/serialization/JsonTreeReader.h"
#include "modules/serialization/TypeMembers.h"

namespace Kestro::Modules::Serialization {
namespace {

using Engine::Box;
using Engine::MemberInfo;
using Engine::TypeInfo;
using Json = nlohmann::json;

// A subtree collected as a JSON tree for the tree reader.
struct TreeBuilder {
    Json tree;
    nlohmann::detail::json_sax_dom_parser<Json> parser{tree, false};
    int depth = 0;
};

// A member's value waiting for the end of its object; the key lies in the key store.
struct MemberValue {
    std::size_t keyOffset;
    std::size_t keySize;
    const MemberInfo* member;
    Box value;
};

struct Frame {
    enum class Kind {
        List,
        Dictionary,
        Object,
        FirstKey,  // an object whose "$type" may choose its class: waiting for its first key
        TypeName,  // ... and its first key was "$type": waiting for the name
        Skip,      // a value no member takes
        Tree,      // a value the tree reader reads
    };
    Kind kind;
    const TypeInfo* type = nullptr;
    // Where this frame's list items, member values and keys start in the shared stores.
    std::size_t itemsBegin = 0;
    std::size_t valuesBegin = 0;
    std::size_t keysBegin = 0;
    std::map<std::string, Box> entries;
    Box object;
    const TypeMembers* members = nullptr;
    std::string key; // of a dictionary entry
    std::size_t keyOffset = 0; // of the member whose value comes next
    std::size_t keySize = 0;
    const MemberInfo* member = nullptr;
    bool skipValue = false;
    int depth = 0;
    std::unique_ptr<TreeBuilder> builder;
};

class BoxBuilder {
public:
    BoxBuilder(const TypeInfo* type, const JsonStyle& style) : rootType(type), style(style), treeReader(style) {}

    Box Result() {
        if (syntaxError) throw Engine::FormatException("The text is not valid JSON: " + *syntaxError);
        if (conversionError) std::rethrow_exception(conversionError);
        return std::move(result);
    }

    // The parser's events.
    bool null() { return Scalar(Json()); }
    bool boolean(bool value) { return Scalar(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return Scalar(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return Scalar(Json(value)); }
    bool number_float(Json::number_float_t value, const std::string&) { return Scalar(Json(value)); }
    bool string(std::string& value) { return Scalar(Json(std::move(value))); }
    bool binary(Json::binary_t&) { return true; } // text JSON has none
    bool start_object(std::size_t) {
        keyLevels.push_back(keyHashes.size());
        return Guarded([&] { StartObject(); });
    }
    bool key(std::string& name) {
        keyHashes.push_back(std::hash<std::string>{}(name));
        return Guarded([&] { Key(name); });
    }
    bool end_object() {
        NoteRepeatedKeys();
        return Guarded([&] { End(false); });
    }

    // An object of the text repeats a key (or two keys share a hash). One pass converts each
    // value as it arrives, so the first of equal keys could decide a failure or a "$type"
    // where the last must: such a text is read from its parsed tree instead.
    bool RepeatedKey() const { return repeatedKey; }
    bool start_array(std::size_t) { return Guarded([&] { StartArray(); }); }
    bool end_array() { return Guarded([&] { End(true); }); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        syntaxError = error.what();
        return false;
    }

private:
    struct Target {
        const TypeInfo* type;
        bool skip;
    };

    // A conversion error is kept while the parser goes on, so that the text's syntax is
    // checked whole first.
    template <class Step>
    bool Guarded(Step step) {
        if (conversionError) return true;
        try {
            step();
        } catch (...) {
            conversionError = std::current_exception();
        }
        return true;
    }

    // Watched outside Guarded, so that keys after a conversion error still count.
    void NoteRepeatedKeys() {
        const std::size_t begin = keyLevels.back();
        keyLevels.pop_back();
        if (!repeatedKey && keyHashes.size() - begin > 1) {
            const auto first = keyHashes.begin() + static_cast<std::ptrdiff_t>(begin);
            std::sort(first, keyHashes.end());
            repeatedKey = std::adjacent_find(first, keyHashes.end()) != keyHashes.end();
        }
        keyHashes.resize(begin);
    }

    Frame* Top() { return stack.empty() ? nullptr : &stack.back(); }
    bool Forwarding() const {
        return !stack.empty() && (stack.back().kind == Frame::Kind::Skip || stack.back().kind == Frame::Kind::Tree);
    }

    Target Expected() {
        Frame* top = Top();
        if (!top) return {rootType, false};
        switch (top->kind) {
        case Frame::Kind::List: return {top->type->ElementType(), false};
        case Frame::Kind::Dictionary: return {top->type->ElementType(), top->skipValue};
        case Frame::Kind::Object: return {top->member ? top->member->ValueType() : nullptr, top->member == nullptr};
        default: return {nullptr, true};
        }
    }

    bool Scalar(Json value) {
        return Guarded([&] {
            Frame* top = Top();
            if (top && top->kind == Frame::Kind::Skip) return;
            if (top && top->kind == Frame::Kind::Tree) return Forward(*top, [&](auto& parser) { Feed(parser, value); });
            if (top && top->kind == Frame::Kind::TypeName) return BecomeObject(*top, treeReader.ChosenType(value, top->type));
            const Target target = Expected();
            if (target.skip) return;
            Deliver(ReadScalar(value, target.type));
        });
    }

    static void Feed(nlohmann::detail::json_sax_dom_parser<Json>& parser, Json& value) {
        switch (value.type()) {
        case Json::value_t::null: parser.null(); break;
        case Json::value_t::boolean: parser.boolean(value.get<bool>()); break;
        case Json::value_t::number_integer: parser.number_integer(value.get<std::int64_t>()); break;
        case Json::value_t::number_unsigned: parser.number_unsigned(value.get<std::uint64_t>()); break;
        case Json::value_t::number_float: parser.number_float(value.get<double>(), {}); break;
        default: parser.string(value.get_ref<std::string&>()); break;
        }
    }

    // A scalar as the tree reader reads it.
    Box ReadScalar(const Json& value, const TypeInfo* type) const {
        if (value.is_null() || !type) return Engine::BoxFromJson(value, type);
        switch (type->Kind()) {
        case Engine::TypeKind::List:
        case Engine::TypeKind::Dictionary:
        case Engine::TypeKind::Class:
        case Engine::TypeKind::Struct: JsonTreeReader::ThrowCannotRead(value.type_name(), type);
        default: return Engine::BoxFromJson(value, type);
        }
    }

    template <class Event>
    void Forward(Frame& frame, Event event, int depthChange = 0) {
        if (frame.kind == Frame::Kind::Tree) event(frame.builder->parser);
        frame.depth += depthChange;
        if (frame.depth > 0) return;
        if (frame.kind == Frame::Kind::Skip) return stack.pop_back();
        Box value = treeReader.Value(frame.builder->tree, frame.type);
        stack.pop_back();
        Deliver(std::move(value));
    }

    void Push(Frame::Kind kind, const TypeInfo* type) {
        Frame& frame = stack.emplace_back();
        frame.kind = kind;
        frame.type = type;
        frame.depth = 1;
        frame.itemsBegin = items.size();
        frame.valuesBegin = values.size();
        frame.keysBegin = keys.size();
    }

    void PushTree(const TypeInfo* type, bool array) {
        Push(Frame::Kind::Tree, type);
        Frame& frame = stack.back();
        frame.builder = std::make_unique<TreeBuilder>();
        if (array) frame.builder->parser.start_array(std::size_t(-1));
        else frame.builder->parser.start_object(std::size_t(-1));
    }

    void BecomeObject(Frame& frame, const TypeInfo* type) {
        if (!type->IsRegistered() || !type->CanCreate()) JsonTreeReader::ThrowCannotRead("object", type);
        frame.kind = Frame::Kind::Object;
        frame.type = type;
        frame.object = type->CreateInstance();
        frame.members = &Known(type).members;
    }

    // The shared tables take a lock; a read meets the same few types many times.
    struct KnownType {
        const TypeMembers& members;
        bool hasSubclasses;
    };
    const KnownType& Known(const TypeInfo* type) {
        auto found = knownTypes.find(type);
        if (found == knownTypes.end())
            found = knownTypes.emplace(type, KnownType{TypeMembers::Of(type), TypeMembers::HasRegisteredSubclasses(type)}).first;
        return found->second;
    }

    void StartObject() {
        Frame* top = Top();
        if (top && top->kind == Frame::Kind::TypeName) JsonTreeReader::ThrowCannotRead("object", Engine::TypeOf<std::string>());
        if (Forwarding()) return Forward(*top, [](auto& parser) { parser.start_object(std::size_t(-1)); }, 1);
        const Target target = Expected();
        if (target.skip) return Push(Frame::Kind::Skip, nullptr);
        const TypeInfo* type = target.type;
        if (!type) return PushTree(type, false);
        switch (type->Kind()) {
        case Engine::TypeKind::Dictionary: return Push(Frame::Kind::Dictionary, type);
        case Engine::TypeKind::List: JsonTreeReader::ThrowCannotRead("object", type);
        case Engine::TypeKind::Class:
        case Engine::TypeKind::Struct:
            Push(Frame::Kind::FirstKey, type);
            if (!style.resolveType || !Known(type).hasSubclasses) BecomeObject(stack.back(), type);
            return;
        default: return PushTree(type, false);
        }
    }

    void StartArray() {
        Frame* top = Top();
        if (top && top->kind == Frame::Kind::TypeName) JsonTreeReader::ThrowCannotRead("array", Engine::TypeOf<std::string>());
        if (Forwarding()) return Forward(*top, [](auto& parser) { parser.start_array(std::size_t(-1)); }, 1);
        const Target target = Expected();
        if (target.skip) return Push(Frame::Kind::Skip, nullptr);
        const TypeInfo* type = target.type;
        if (!type) return PushTree(type, true);
        switch (type->Kind()) {
        case Engine::TypeKind::List: return Push(Frame::Kind::List, type);
        case Engine::TypeKind::Dictionary:
        case Engine::TypeKind::Class:
        case Engine::TypeKind::Struct: JsonTreeReader::ThrowCannotRead("array", type);
        default: return PushTree(type, true);
        }
    }

    void Key(std::string& name) {
        Frame& top = stack.back();
        switch (top.kind) {
        case Frame::Kind::Skip: return;
        case Frame::Kind::Tree: top.builder->parser.key(name); return;
        case Frame::Kind::Dictionary:
            top.skipValue = name == TypeMemberName;
            top.key = std::move(name);
            return;
        case Frame::Kind::Object: {
            const MemberInfo* member = name == TypeMemberName ? nullptr : top.members->Find(name, style.ignoreCase);
            top.member = member && member->CanWrite() ? member : nullptr;
            if (!top.member) return;
            top.keyOffset = keys.size();
            top.keySize = name.size();
            keys += name;
            return;
        }
        case Frame::Kind::FirstKey:
            if (name == TypeMemberName) {
                top.kind = Frame::Kind::TypeName;
                return;
            }
            // "$type" may still come later: the tree reader finds it wherever it stands.
            top.kind = Frame::Kind::Tree;
            top.builder = std::make_unique<TreeBuilder>();
            top.builder->parser.start_object(std::size_t(-1));
            top.builder->parser.key(name);
            return;
        default: return;
        }
    }

    void End(bool array) {
        Frame& top = stack.back();
        if (top.kind == Frame::Kind::Skip || top.kind == Frame::Kind::Tree)
            return Forward(top, [array](auto& parser) { array ? parser.end_array() : parser.end_object(); }, -1);
        Box value;
        switch (top.kind) {
        case Frame::Kind::List: {
            const auto first = items.begin() + static_cast<std::ptrdiff_t>(top.itemsBegin);
            value = Box::List(std::vector<Box>(std::make_move_iterator(first), std::make_move_iterator(items.end())), top.type);
            items.erase(first, items.end());
            break;
        }
        case Frame::Kind::Dictionary: value = Box::Dictionary(std::move(top.entries), top.type); break;
        case Frame::Kind::FirstKey: BecomeObject(top, top.type); [[fallthrough]];
        default: value = FinishObject(top); break;
        }
        stack.pop_back();
        Deliver(std::move(value));
    }

    // Members in key order, the last of equal keys winning: what reading a parsed tree did.
    Box FinishObject(Frame& frame) {
        auto keyOf = [&](std::size_t index) { return std::string_view(keys).substr(values[index].keyOffset, values[index].keySize); };
        order.clear();
        for (std::size_t i = frame.valuesBegin; i < values.size(); ++i) {
            // A stable insertion sort: objects have few members, often nearly in order.
            std::size_t at = order.size();
            order.push_back(i);
            for (; at > 0 && keyOf(i) < keyOf(order[at - 1]); --at) order[at] = order[at - 1];
            order[at] = i;
        }
        for (std::size_t n = 0; n < order.size(); ++n) {
            if (n + 1 < order.size() && keyOf(order[n + 1]) == keyOf(order[n])) continue;
            values[order[n]].member->SetValue(frame.object, values[order[n]].value);
        }
        values.erase(values.begin() + static_cast<std::ptrdiff_t>(frame.valuesBegin), values.end());
        keys.resize(frame.keysBegin);
        return frame.object;
    }

    void Deliver(Box value) {
        Frame* top = Top();
        if (!top) {
            result = std::move(value);
            return;
        }
        switch (top->kind) {
        case Frame::Kind::List: items.push_back(std::move(value)); break;
        case Frame::Kind::Dictionary: top->entries.insert_or_assign(std::move(top->key), std::move(value)); break;
        default: values.push_back({top->keyOffset, top->keySize, top->member, std::move(value)}); break;
        }
    }

    const TypeInfo* rootType;
    const JsonStyle& style;
    JsonTreeReader treeReader;
    std::vector<Frame> stack;
    // Shared by the open frames, each using the part from its start on, so that building
    // reuses memory instead of allocating per object.
    std::vector<Box> items;
    std::vector<MemberValue> values;
    std::string keys;
    std::vector<std::size_t> order;
    std::unordered_map<const TypeInfo*, KnownType> knownTypes;
    Box result;
    std::optional<std::string> syntaxError;
    std::exception_ptr conversionError;
    // The keys of the open objects, each object's from its start on.
    std::vector<std::size_t> keyHashes;
    std::vector<std::size_t> keyLevels;
    bool repeatedKey = false;
};

Box ReadTree(std::string_view text, const TypeInfo* type, const JsonStyle& style) {
    Json tree;
    try {
        tree = Json::parse(text);
    } catch (const Json::exception& error) {
        throw Engine::FormatException(std::string("The text is not valid JSON: ") + error.what());
    }
    return JsonTreeReader(style).Value(tree, type);
}

} // namespace

Box JsonEventReader::Read(std::string_view text, const TypeInfo* type, const JsonStyle& style) {
    using Kestro::Skyrondel::Utility::Serialization::MaxJsonNesting;
    if (Kestro::Skyrondel::Utility::Serialization::NestsDeeperThan(text))
        throw Engine::FormatException("The text nests deeper than " + std::to_string(MaxJsonNesting) + " levels");
    {
        BoxBuilder builder(type, style);
        if (FastJsonParser(text, builder).Parse()) return builder.RepeatedKey() ? ReadTree(text, type, style) : builder.Result();
    }
    // Whatever the quick parser declines, nlohmann reads (or refuses) in full.
    BoxBuilder builder(type, style);
    const bool wellFormed = Json::sax_parse(text.begin(), text.end(), &builder);
    return wellFormed && builder.RepeatedKey() ? ReadTree(text, type, style) : builder.Result();
}

} // namespace Kestro::Modules::Serialization
