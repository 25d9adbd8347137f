#pragma once
// Copies the public state of one object onto another of the same type: public instance
// fields, then public read-write properties (through their accessors, so setters run).
// Shallow: shared references stay shared.
#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/reflection/BoxTraits.h"
#include "engine/reflection/ReflectionFlags.h"
#include "engine/reflection/TypeInfo.h"

namespace Kestro::Skyrondel::Utility {

class CopyUtility {
public:
    static constexpr Engine::BindingFlags FLAGS = Engine::BindingFlags::Instance | Engine::BindingFlags::Public;

    // Copies the members of the static type T, skipping the names in `exclude` (exact,
    // case-sensitive). A failing read or write stops the copy at that member.
    template <class T>
    static void ReflectionCopy(const T& source, T& target, std::initializer_list<std::string_view> exclude = {}) {
        const Engine::TypeInfo* t = Engine::TypeOf<T>();
        const std::vector<std::string_view> names(exclude);
        Engine::Box from = Engine::BorrowedBox(source);
        Engine::Box to = Engine::BorrowedBox(target);
        CopyFields(t, from, to, names);
        CopyProperties(t, from, to, names);
    }

    static void CopyFields(const Engine::TypeInfo* t, const Engine::Box& source, const Engine::Box& target,
                           const std::vector<std::string_view>& exclude);
    static void CopyProperties(const Engine::TypeInfo* t, const Engine::Box& source, const Engine::Box& target,
                               const std::vector<std::string_view>& exclude);
};

} // namespace Kestro::Skyrondel::Utility
