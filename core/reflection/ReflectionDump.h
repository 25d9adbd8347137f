#pragma once
// An object graph written as indented text, member by member, for inspection in logs: the
// run-time type's full name, then each field and property (chosen by the binding flags)
// as its name and its value one level deeper. An object of a reference type is written once,
// by identity; value types are written in full every time. A member that cannot be read
// aborts the dump with its error. Past MaxDepth levels a value is one line "...".
#include <string>
#include <unordered_map>

#include "engine/reflection/Box.h"
#include "engine/reflection/ReflectionFlags.h"

namespace Kestro::Skyrondel::Utility::Reflection {

class ReflectionDump {
public:
    static constexpr const char* Indent = "| ";
    static constexpr const char* NullString = "NULL";
    static constexpr int MaxDepth = 32;

    // The objects met so far by identity, each with a box that keeps it alive: a member read
    // as a fresh copy would otherwise be freed and its address taken by the next one.
    using VisitedObjects = std::unordered_map<const void*, Engine::Box>;

    static std::string Dump(const Engine::Box& obj, Engine::BindingFlags flags);
    // Appends the dump of one value at the given level, skipping objects already in `exclude`.
    static void Dump(const Engine::Box& obj, Engine::BindingFlags flags, std::string& builder, int level,
                     VisitedObjects& exclude);
    static void WriteLine(std::string& builder, int indents, const std::string& value);
};

} // namespace Kestro::Skyrondel::Utility::Reflection
