#include "modules/serialization/JsonEventReader.h"

#include "core/serialization/JsonNesting.h"

#include <algorithm>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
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
using Engine::FieldInfo;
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
    int rank; // of a key naming its member exactly: its place among the type's names; else -1
    const MemberInfo* member;
    Box value;
};

// What a read keeps of a type it met: the shared tables take a lock, and a read meets the
// same few types many times, their members mostly in the same order.
struct KnownType {
    const TypeInfo* type;
    const TypeMembers& members;
    bool hasSubclasses;
    // Each entry's place when the names are sorted, so that exact keys sort by number.
    std::vector<int> ranks;
    // The entry whose key came after entry i last time, at i + 1 (the first key at 0), or -1.
    std::vector<int> next;
    // The field of entry i when its value is written straight into the object as it comes,
    // else null. Members are set in key order, so a field goes first only when its name
    // sorts before every property's (a property's setter might read or change it).
    std::vector<const FieldInfo*> inPlace;
    bool anyInPlace = false;

    explicit KnownType(const TypeInfo* type)
        : type(type), members(TypeMembers::Of(type)), hasSubclasses(TypeMembers::HasRegisteredSubclasses(type)) {
        const auto& entries = members.Entries();
        std::vector<int> sorted(entries.size());
        for (std::size_t i = 0; i < sorted.size(); ++i) sorted[i] = static_cast<int>(i);
        std::stable_sort(sorted.begin(), sorted.end(), [&](int a, int b) { return entries[a].jsonName < entries[b].jsonName; });
        ranks.resize(entries.size());
        for (std::size_t place = 0; place < sorted.size(); ++place) ranks[sorted[place]] = static_cast<int>(place);
        next.assign(entries.size() + 1, -1);
        const std::string* firstProperty = nullptr;
        for (const auto& entry : entries)
            if (entry.member->MemberType() != Engine::MemberTypes::Field && (!firstProperty || entry.jsonName < *firstProperty))
                firstProperty = &entry.jsonName;
        inPlace.assign(entries.size(), nullptr);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].member->MemberType() != Engine::MemberTypes::Field) continue;
            const auto* field = static_cast<const FieldInfo*>(entries[i].member);
            if (field->HasPlace() && field->ValueType()->InPlace().assign && (!firstProperty || entries[i].jsonName < *firstProperty))
                inPlace[i] = field;
        }
        anyInPlace = std::any_of(inPlace.begin(), inPlace.end(), [](const FieldInfo* field) { return field != nullptr; });
    }
};

// Storage a value is written into instead of being delivered as a box: a field of an
// object, or an item of a list, holding exactly `type`.
struct Slot {
    void* place = nullptr;
    const TypeInfo* type = nullptr;
    explicit operator bool() const { return place != nullptr; }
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
    // Where this value goes when not to its parent as a box. An object or a list read in
    // place fills that storage directly; any other value is assigned to it once made.
    Slot slot;
    bool inPlace = false;
    void* instance = nullptr; // the object of `type` being read, boxed or in place
    Slot memberSlot; // of the member whose value comes next, when it is written in place
    KnownType* known = nullptr;
    int lastEntry = -1; // the entry the last exact key named
    std::string key; // of a dictionary entry
    std::size_t keyOffset = 0; // of the member whose value comes next
    std::size_t keySize = 0;
    int rank = -1;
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
    bool null() { return Scalar(nullptr); }
    bool boolean(bool value) { return Scalar(value); }
    bool number_integer(Json::number_integer_t value) { return Scalar(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return Scalar(value); }
    bool number_float(Json::number_float_t value, const std::string&) { return Scalar(value); }
    bool string(std::string& value) { return Scalar(std::move(value)); }
    bool binary(Json::binary_t&) { return true; } // text JSON has none
    bool start_object(std::size_t) {
        openObjects.push_back({keyHashes.size()});
        return Guarded([&] { StartObject(); });
    }
    bool key(std::string& name) {
        int exact = -1;
        Guarded([&] { exact = Key(name); });
        NoteKey(name, exact);
        return true;
    }
    bool end_object() {
        NoteRepeatedKeys();
        return Guarded([&] { End(false); });
    }

    // An object of the text repeats a key (or two keys share a hash), or names a field that
    // is written as it comes by a key that matches it only ignoring case. One pass converts
    // each value as it arrives, so the first of equal keys could decide a failure, a
    // "$type" or the value where the last in key order must: such a text is read from its
    // parsed tree instead.
    bool NeedsTree() const { return needsTree; }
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
            HashSeenMembers();
        }
        return true;
    }

    // Keys are watched outside Guarded, so that keys after a conversion error still count.
    // A key naming one of the first 64 members of its object's type exactly is marked by
    // that member (equal keys name the same one); every other key is kept as a hash.
    void NoteKey(std::string_view name, int exact) {
        OpenObject& open = openObjects.back();
        if (exact >= 0 && exact < 64) {
            const std::uint64_t bit = std::uint64_t(1) << exact;
            needsTree |= (open.seenMembers & bit) != 0;
            open.seenMembers |= bit;
            open.members = &stack.back().known->members;
            return;
        }
        keyHashes.push_back(std::hash<std::string_view>{}(name));
    }

    // After a conversion error the frames stop following the text, so the keys marked by
    // member so far become hashes like every later key.
    void HashSeenMembers() {
        std::vector<std::size_t> hashes;
        for (std::size_t level = 0; level < openObjects.size(); ++level) {
            OpenObject& open = openObjects[level];
            const std::size_t end = level + 1 < openObjects.size() ? openObjects[level + 1].hashesBegin : keyHashes.size();
            hashes.insert(hashes.end(), keyHashes.begin() + static_cast<std::ptrdiff_t>(open.hashesBegin),
                          keyHashes.begin() + static_cast<std::ptrdiff_t>(end));
            open.hashesBegin = hashes.size() - (end - open.hashesBegin);
            for (int entry = 0; entry < 64; ++entry)
                if (open.seenMembers & (std::uint64_t(1) << entry))
                    hashes.push_back(std::hash<std::string_view>{}(open.members->Entries()[entry].jsonName));
            open.seenMembers = 0;
        }
        keyHashes = std::move(hashes);
    }

    void NoteRepeatedKeys() {
        const std::size_t begin = openObjects.back().hashesBegin;
        openObjects.pop_back();
        if (!needsTree && keyHashes.size() - begin > 1) {
            const auto first = keyHashes.begin() + static_cast<std::ptrdiff_t>(begin);
            std::sort(first, keyHashes.end());
            needsTree = std::adjacent_find(first, keyHashes.end()) != keyHashes.end();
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

    template <class Value>
    bool Scalar(Value&& raw) {
        return Guarded([&] {
            Frame* top = Top();
            if (top && top->kind == Frame::Kind::Skip) return;
            Slot slot;
            if (top && top->kind != Frame::Kind::Tree && top->kind != Frame::Kind::TypeName) {
                const Target target = Expected();
                if (target.skip) return;
                slot = TakeSlot();
                if (slot) {
                    if (Common(raw, slot.type, [&](auto typed) { *static_cast<decltype(typed)*>(slot.place) = std::move(typed); }))
                        return;
                } else {
                    Box quick;
                    if (Common(raw, target.type, [&](auto typed) { quick = Box(std::move(typed)); })) return Deliver(std::move(quick));
                }
            }
            if constexpr (std::is_same_v<std::remove_cvref_t<Value>, std::string>) {
                if (top && top->kind == Frame::Kind::TypeName)
                    return BecomeObject(*top, treeReader.ChosenType(std::string_view(raw), top->type));
            }
            Json value(std::forward<Value>(raw));
            if (top && top->kind == Frame::Kind::Tree) return Forward(*top, [&](auto& parser) { Feed(parser, value); });
            if (top && top->kind == Frame::Kind::TypeName) return BecomeObject(*top, treeReader.ChosenType(value, top->type));
            Deliver(ReadScalar(value, Expected().type), slot);
        });
    }

    // The common scalars converted straight from the parser's value as BoxFromJson converts
    // them, handed to `use` as the C++ value of `type`; false for every other pairing (and
    // for every value BoxFromJson refuses).
    template <class Use>
    bool Common(bool value, const TypeInfo* type, Use use) const {
        return type == scalarTypes.boolean && (use(value), true);
    }
    template <class Use>
    bool Common(std::string& value, const TypeInfo* type, Use use) const {
        return type == scalarTypes.string && (use(std::move(value)), true);
    }
    template <class Number, class Use>
        requires std::is_arithmetic_v<Number>
    bool Common(Number value, const TypeInfo* type, Use use) const {
        if (type == scalarTypes.single) return use(static_cast<float>(value)), true;
        if (type == scalarTypes.real) return use(static_cast<double>(value)), true;
        if constexpr (std::is_integral_v<Number>) {
            if (type == scalarTypes.int32 && std::in_range<std::int32_t>(value)) return use(static_cast<std::int32_t>(value)), true;
        }
        return false;
    }
    template <class Use>
    bool Common(std::nullptr_t, const TypeInfo*, Use) const { return false; }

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
        const Slot slot = frame.slot;
        stack.pop_back();
        Deliver(std::move(value), slot);
    }

    void Push(Frame::Kind kind, const TypeInfo* type, Slot slot = {}) {
        Frame& frame = stack.emplace_back();
        frame.kind = kind;
        frame.type = type;
        frame.slot = slot;
        frame.depth = 1;
        frame.itemsBegin = items.size();
        frame.valuesBegin = values.size();
        frame.keysBegin = keys.size();
    }

    void PushTree(const TypeInfo* type, bool array, Slot slot) {
        Push(Frame::Kind::Tree, type, slot);
        Frame& frame = stack.back();
        frame.builder = std::make_unique<TreeBuilder>();
        if (array) frame.builder->parser.start_array(std::size_t(-1));
        else frame.builder->parser.start_object(std::size_t(-1));
    }

    void BecomeObject(Frame& frame, const TypeInfo* type) {
        if (!type->IsRegistered() || !type->CanCreate()) JsonTreeReader::ThrowCannotRead("object", type);
        frame.kind = Frame::Kind::Object;
        frame.type = type;
        frame.known = &Known(type);
        frame.inPlace = frame.slot.type == type && type->InPlace().reset;
        if (frame.inPlace) {
            // What CreateInstance makes: a value-initialised instance.
            type->InPlace().reset(frame.slot.place);
            frame.instance = frame.slot.place;
            return;
        }
        frame.object = type->CreateInstance();
        const auto& created = frame.object.Get<Engine::ObjectValue>();
        frame.instance = created.type->CastPointer(created.pointer.get(), type);
    }

    // Where the value starting now is written when it is written in place: its member's
    // field, or a new item of a list read in place; nothing when it goes as a box.
    Slot TakeSlot() {
        Frame& top = stack.back();
        if (top.kind == Frame::Kind::Object) return std::exchange(top.memberSlot, Slot{});
        if (top.kind == Frame::Kind::List && top.inPlace) return {top.type->InPlace().append(top.slot.place), top.type->ElementType()};
        return {};
    }

    KnownType& Known(const TypeInfo* type) {
        for (const auto& known : knownTypes)
            if (known->type == type) return *known;
        return *knownTypes.emplace_back(std::make_unique<KnownType>(type));
    }

    struct Match {
        const MemberInfo* member;
        int exact; // the entry a key names exactly, or -1
    };

    // TypeMembers::Find, trying first the entry that followed the last one before.
    Match FindMember(Frame& frame, std::string_view name) const {
        KnownType& known = *frame.known;
        const auto& entries = known.members.Entries();
        int& guess = known.next[static_cast<std::size_t>(frame.lastEntry + 1)];
        int exact = guess >= 0 && entries[static_cast<std::size_t>(guess)].jsonName == name ? guess : known.members.IndexOf(name);
        if (exact < 0) return {style.ignoreCase ? known.members.Find(name, true) : nullptr, -1};
        guess = exact;
        frame.lastEntry = exact;
        return {entries[static_cast<std::size_t>(exact)].member, exact};
    }

    void StartObject() {
        Frame* top = Top();
        if (top && top->kind == Frame::Kind::TypeName) JsonTreeReader::ThrowCannotRead("object", Engine::TypeOf<std::string>());
        if (Forwarding()) return Forward(*top, [](auto& parser) { parser.start_object(std::size_t(-1)); }, 1);
        const Target target = Expected();
        if (target.skip) return Push(Frame::Kind::Skip, nullptr);
        const Slot slot = top ? TakeSlot() : Slot{};
        const TypeInfo* type = target.type;
        if (!type) return PushTree(type, false, slot);
        switch (type->Kind()) {
        case Engine::TypeKind::Dictionary: return Push(Frame::Kind::Dictionary, type, slot);
        case Engine::TypeKind::List: JsonTreeReader::ThrowCannotRead("object", type);
        case Engine::TypeKind::Class:
        case Engine::TypeKind::Struct:
            Push(Frame::Kind::FirstKey, type, slot);
            if (!style.resolveType || !Known(type).hasSubclasses) BecomeObject(stack.back(), type);
            return;
        default: return PushTree(type, false, slot);
        }
    }

    void StartArray() {
        Frame* top = Top();
        if (top && top->kind == Frame::Kind::TypeName) JsonTreeReader::ThrowCannotRead("array", Engine::TypeOf<std::string>());
        if (Forwarding()) return Forward(*top, [](auto& parser) { parser.start_array(std::size_t(-1)); }, 1);
        const Target target = Expected();
        if (target.skip) return Push(Frame::Kind::Skip, nullptr);
        const Slot slot = top ? TakeSlot() : Slot{};
        const TypeInfo* type = target.type;
        if (!type) return PushTree(type, true, slot);
        switch (type->Kind()) {
        case Engine::TypeKind::List:
            Push(Frame::Kind::List, type, slot);
            // Read in place: emptied as a fresh list, then each item made in it.
            if (slot.type == type && type->InPlace().append) {
                stack.back().inPlace = true;
                type->InPlace().reset(slot.place);
            }
            return;
        case Engine::TypeKind::Dictionary:
        case Engine::TypeKind::Class:
        case Engine::TypeKind::Struct: JsonTreeReader::ThrowCannotRead("array", type);
        default: return PushTree(type, true, slot);
        }
    }

    // Returns the entry of the object's type the key names exactly, or -1.
    int Key(std::string& name) {
        Frame& top = stack.back();
        switch (top.kind) {
        case Frame::Kind::Skip: return -1;
        case Frame::Kind::Tree: top.builder->parser.key(name); return -1;
        case Frame::Kind::Dictionary:
            top.skipValue = name == TypeMemberName;
            top.key = name;
            return -1;
        case Frame::Kind::Object: {
            const Match match = name == TypeMemberName ? Match{nullptr, -1} : FindMember(top, name);
            top.member = match.member && match.member->CanWrite() ? match.member : nullptr;
            top.memberSlot = {};
            if (!top.member) return match.exact;
            const auto& inPlace = top.known->inPlace;
            if (match.exact >= 0) {
                if (const FieldInfo* field = inPlace[static_cast<std::size_t>(match.exact)]) {
                    top.memberSlot = {field->Place(top.type->CastPointer(top.instance, field->DeclaringType())), field->ValueType()};
                    return match.exact;
                }
            } else if (top.known->anyInPlace) {
                // A key that matches only in other letter case sorts apart from the names the
                // early writes were chosen by: the tree reader keeps the order.
                needsTree = true;
            }
            top.keyOffset = keys.size();
            top.keySize = name.size();
            top.rank = match.exact < 0 ? -1 : top.known->ranks[static_cast<std::size_t>(match.exact)];
            keys += name;
            return match.exact;
        }
        case Frame::Kind::FirstKey:
            if (name == TypeMemberName) {
                top.kind = Frame::Kind::TypeName;
                return -1;
            }
            // "$type" may still come later: the tree reader finds it wherever it stands.
            top.kind = Frame::Kind::Tree;
            top.builder = std::make_unique<TreeBuilder>();
            top.builder->parser.start_object(std::size_t(-1));
            top.builder->parser.key(name);
            return -1;
        default: return -1;
        }
    }

    void End(bool array) {
        Frame& top = stack.back();
        if (top.kind == Frame::Kind::Skip || top.kind == Frame::Kind::Tree)
            return Forward(top, [array](auto& parser) { array ? parser.end_array() : parser.end_object(); }, -1);
        Box value;
        switch (top.kind) {
        case Frame::Kind::List: {
            if (top.inPlace) return stack.pop_back();
            const auto first = items.begin() + static_cast<std::ptrdiff_t>(top.itemsBegin);
            value = Box::List(std::vector<Box>(std::make_move_iterator(first), std::make_move_iterator(items.end())), top.type);
            items.erase(first, items.end());
            break;
        }
        case Frame::Kind::Dictionary: value = Box::Dictionary(std::move(top.entries), top.type); break;
        case Frame::Kind::FirstKey: BecomeObject(top, top.type); [[fallthrough]];
        default:
            value = FinishObject(top);
            if (top.inPlace) return stack.pop_back();
            break;
        }
        const Slot slot = top.slot;
        stack.pop_back();
        Deliver(std::move(value), slot);
    }

    // Members in key order, the last of equal keys winning: what reading a parsed tree did.
    Box FinishObject(Frame& frame) {
        auto keyOf = [&](std::size_t index) { return std::string_view(keys).substr(values[index].keyOffset, values[index].keySize); };
        // Ranks follow the order of the names, so they stand in for keys that are names.
        auto compare = [&](std::size_t a, std::size_t b) {
            const int rankA = values[a].rank, rankB = values[b].rank;
            if (rankA >= 0 && rankB >= 0) return rankA - rankB;
            return keyOf(a).compare(keyOf(b));
        };
        order.clear();
        for (std::size_t i = frame.valuesBegin; i < values.size(); ++i) {
            // A stable insertion sort: objects have few members, often nearly in order.
            std::size_t at = order.size();
            order.push_back(i);
            for (; at > 0 && compare(i, order[at - 1]) < 0; --at) order[at] = order[at - 1];
            order[at] = i;
        }
        const Box target = frame.inPlace ? Box::Object(std::shared_ptr<void>(std::shared_ptr<void>(), frame.instance), frame.type)
                                         : frame.object;
        for (std::size_t n = 0; n < order.size(); ++n) {
            if (n + 1 < order.size() && compare(order[n + 1], order[n]) == 0) continue;
            values[order[n]].member->SetValue(target, values[order[n]].value);
        }
        values.erase(values.begin() + static_cast<std::ptrdiff_t>(frame.valuesBegin), values.end());
        keys.resize(frame.keysBegin);
        return frame.object;
    }

    void Deliver(Box&& value, Slot slot = {}) {
        if (slot) return slot.type->InPlace().assign(slot.place, value);
        Frame* top = Top();
        if (!top) {
            result = std::move(value);
            return;
        }
        switch (top->kind) {
        case Frame::Kind::List: items.push_back(std::move(value)); break;
        case Frame::Kind::Dictionary: top->entries.insert_or_assign(std::move(top->key), std::move(value)); break;
        default: values.emplace_back(top->keyOffset, top->keySize, top->rank, top->member, std::move(value)); break;
        }
    }

    struct ScalarTypes {
        const TypeInfo* boolean = Engine::TypeOf<bool>();
        const TypeInfo* int32 = Engine::TypeOf<std::int32_t>();
        const TypeInfo* single = Engine::TypeOf<float>();
        const TypeInfo* real = Engine::TypeOf<double>();
        const TypeInfo* string = Engine::TypeOf<std::string>();
    };

    const TypeInfo* rootType;
    const JsonStyle& style;
    const ScalarTypes scalarTypes;
    JsonTreeReader treeReader;
    std::vector<Frame> stack;
    // Shared by the open frames, each using the part from its start on, so that building
    // reuses memory instead of allocating per object.
    std::vector<Box> items;
    std::vector<MemberValue> values;
    std::string keys;
    std::vector<std::size_t> order;
    // A read meets few types: a short list is quicker to search than a table.
    std::vector<std::unique_ptr<KnownType>> knownTypes;
    Box result;
    std::optional<std::string> syntaxError;
    std::exception_ptr conversionError;
    // The keys of the open objects: each object's hashes from its start on, and its marks.
    struct OpenObject {
        std::size_t hashesBegin;
        std::uint64_t seenMembers = 0;
        const TypeMembers* members = nullptr;
    };
    std::vector<std::size_t> keyHashes;
    std::vector<OpenObject> openObjects;
    bool needsTree = false;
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
    {
        // Text the quick parser takes whole nests no deeper than it goes, well within the
        // limit below, so only the text it declines needs the separate depth scan.
        static_assert(FastJsonParser<BoxBuilder>::MaxDepth <= Kestro::Skyrondel::Utility::Serialization::MaxJsonNesting);
        BoxBuilder builder(type, style);
        if (FastJsonParser(text, builder).Parse()) return builder.NeedsTree() ? ReadTree(text, type, style) : builder.Result();
    }
    using Kestro::Skyrondel::Utility::Serialization::MaxJsonNesting;
    if (Kestro::Skyrondel::Utility::Serialization::NestsDeeperThan(text))
        throw Engine::FormatException("The text nests deeper than " + std::to_string(MaxJsonNesting) + " levels");
    // Whatever the quick parser declines, nlohmann reads (or refuses) in full.
    BoxBuilder builder(type, style);
    const bool wellFormed = Json::sax_parse(text.begin(), text.end(), &builder);
    return wellFormed && builder.NeedsTree() ? ReadTree(text, type, style) : builder.Result();
}

} // namespace Kestro::Modules::Serialization
