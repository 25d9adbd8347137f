#pragma once
// The members the reflected JSON styles write and read for one type, with their JSON names,
// in registration order, bases first. Prepared once per type; look-ups allocate nothing.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {
class MemberInfo;
class TypeInfo;
} // namespace Engine

namespace Kestro::Modules::Serialization {

inline constexpr std::string_view TypeMemberName = "$type";

class TypeMembers {
public:
    struct Entry {
        const Engine::MemberInfo* member;
        std::string jsonName;
    };

    // The shared, prepared table of a type.
    static const TypeMembers& Of(const Engine::TypeInfo* type);
    // Whether any registered type derives from the declared one.
    static bool HasRegisteredSubclasses(const Engine::TypeInfo* declared);

    const std::vector<Entry>& Entries() const { return entries; }
    // The member of a JSON name: the exact name first, then (when asked) the first member
    // whose name equals it ignoring ASCII case.
    const Engine::MemberInfo* Find(std::string_view name, bool ignoreCase) const;
    // The index in Entries() of the member whose JSON name is exactly this one (the first
    // such), or -1.
    int IndexOf(std::string_view name) const;

private:
    struct FoldedHash {
        std::size_t operator()(std::string_view text) const;
    };
    struct FoldedEqual {
        bool operator()(std::string_view a, std::string_view b) const;
    };

    explicit TypeMembers(const Engine::TypeInfo* type);
    void Add(const Engine::MemberInfo* member);

    std::vector<Entry> entries;
    std::unordered_map<std::string_view, std::size_t> byName;
    std::unordered_map<std::string_view, std::size_t, FoldedHash, FoldedEqual> byFoldedName;
};

} // namespace Kestro::Modules::Serialization
