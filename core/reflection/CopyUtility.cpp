/*
 * Moves member values between two boxed objects through reflection, with one pass for fields and
 * one for properties, both filtered by the same exclusion list.
 */
#include "core/reflection/CopyUtility.h"

#include <algorithm>

namespace Kestro::Skyrondel::Utility {
namespace {

// A linear search, run once for each member that passes the access checks; an empty list excludes
// nothing.
bool Excluded(const std::vector<std::string_view>& exclude, const std::string& name) {
    return std::find(exclude.begin(), exclude.end(), name) != exclude.end();
}

} // namespace

void CopyUtility::CopyFields(const Engine::TypeInfo* t, const Engine::Box& source, const Engine::Box& target,
                             const std::vector<std::string_view>& exclude) {
    for (const auto* field : t->GetFields(FLAGS))
        // A const member cannot be assigned in C++; it is left as constructed.
        if (field->CanWrite() && !Excluded(exclude, field->Name())) field->SetValue(target, field->GetValue(source));
}

void CopyUtility::CopyProperties(const Engine::TypeInfo* t, const Engine::Box& source, const Engine::Box& target,
                                 const std::vector<std::string_view>& exclude) {
    // Both accessors are required, since the value is read from one object and written to the
    // other. ReflectionCopy runs this pass after the fields, so setters see fields that are
    // already copied.
    for (const auto* property : t->GetProperties(FLAGS))
        if (property->CanRead() && property->CanWrite() && !Excluded(exclude, property->Name()))
            property->SetValue(target, property->GetValue(source));
}

} // namespace Kestro::Skyrondel::Utility
