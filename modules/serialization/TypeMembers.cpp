/*
 * Builds one table per reflected type of the fields and properties JSON can carry, and looks them
 * up by JSON name. Of() makes a table on first request: the constructor collects members through
 * Add(), then indexes their names twice, exactly and ignoring ASCII case. A table is not changed
 * after that, so Find() and IndexOf() take no lock; only the shared caches are guarded.
 */
#include "modules/serialization/TypeMembers.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include "engine/reflection/TypeInfo.h"
#include "engine/reflection/TypeRegistry.h"
#include "modules/serialization/JsonAttributes.h"

namespace Kestro::Modules::Serialization {
namespace {

using Engine::MemberInfo;
using Engine::TypeInfo;

char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool Serialized(const MemberInfo& member) {
    return member.IsPublic() && !member.IsStatic() && member.CanRead() && !member.HasAttribute<NonSerializedAttribute>();
}

} // namespace

std::size_t TypeMembers::FoldedHash::operator()(std::string_view text) const {
    std::size_t hash = 14695981039346656037ull;
    // Each character is folded before mixing because names that FoldedEqual calls equal must hash
    // alike: "Id" and "ID" both hash as "id".
    for (char c : text) hash = (hash ^ static_cast<unsigned char>(FoldAscii(c))) * 1099511628211ull;
    return hash;
}

bool TypeMembers::FoldedEqual::operator()(std::string_view a, std::string_view b) const {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return FoldAscii(x) == FoldAscii(y); });
}

TypeMembers::TypeMembers(const TypeInfo* type) {
    std::vector<const TypeInfo*> chain;
    // Inserting at the front puts the root base first. The walk ends at the first unregistered
    // type, so bases beyond it are left out; a null type gives an empty table.
    for (const TypeInfo* t = type; t && t->IsRegistered(); t = t->BaseType()) chain.insert(chain.begin(), t);
    for (const TypeInfo* t : chain) {
        for (const auto& field : t->DeclaredFields())
            if (Serialized(*field)) Add(field.get());
        for (const auto& property : t->DeclaredProperties())
            if (Serialized(*property) && property->CanWrite() && property->IndexParameters().empty()) Add(property.get());
    }
    // The maps view the names in `entries`, which no longer grows.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // emplace keeps the first entry of a repeated name, so a base's member wins over a derived
        // one with the same JSON name, though both stay in entries.
        byName.emplace(entries[i].jsonName, i);
        byFoldedName.emplace(entries[i].jsonName, i);
    }
}

void TypeMembers::Add(const MemberInfo* member) {
    auto renamed = member->GetAttribute<JsonNameAttribute>();
    entries.push_back({member, renamed ? renamed->Name : member->Name()});
}

const MemberInfo* TypeMembers::Find(std::string_view name, bool ignoreCase) const {
    if (auto found = byName.find(name); found != byName.end()) return entries[found->second].member;
    if (!ignoreCase) return nullptr;
    auto found = byFoldedName.find(name);
    return found == byFoldedName.end() ? nullptr : entries[found->second].member;
}

int TypeMembers::IndexOf(std::string_view name) const {
    auto found = byName.find(name);
    return found == byName.end() ? -1 : static_cast<int>(found->second);
}

const TypeMembers& TypeMembers::Of(const TypeInfo* type) {
    static std::mutex mutex;
    static std::unordered_map<const TypeInfo*, std::unique_ptr<TypeMembers>> cache;
    std::lock_guard lock(mutex);
    auto& slot = cache[type];
    // Held by pointer so that references already handed out stay valid when the map rehashes.
    if (!slot) slot.reset(new TypeMembers(type));
    return *slot;
}

bool TypeMembers::HasRegisteredSubclasses(const TypeInfo* declared) {
    static std::mutex mutex;
    static std::unordered_map<const TypeInfo*, bool> cache;
    std::lock_guard lock(mutex);
    if (auto found = cache.find(declared); found != cache.end()) return found->second;
    bool any = false;
    // The walk starts at each type's base, so a type does not count as its own subclass. The
    // answer is kept, so types registered later do not change it.
    for (const TypeInfo* type : Engine::TypeRegistry::Instance().AllTypes())
        for (const TypeInfo* base = type->BaseType(); base && !any; base = base->BaseType()) any = base == declared;
    cache.emplace(declared, any);
    return any;
}

} // namespace Kestro::Modules::Serialization
