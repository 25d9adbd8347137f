/*
 * Walks an object graph depth first and appends one line at a time to a shared string. Dump writes
 * a null, a simple value or a type name, then hands the fields and properties to DumpMembers,
 * which reads each value and calls Dump again one level down. The visited map travels through the
 * whole recursion and stops cycles.
 */
#include "core/reflection/ReflectionDump.h"

#include "engine/reflection/MemberInfo.h"
#include "engine/reflection/TypeInfo.h"

namespace Kestro::Skyrondel::Utility::Reflection {
namespace {

using Kind = Engine::Box::Kind;

bool IsPrimitiveOrText(Kind kind) {
    // Relies on the enumerators from Bool to String being contiguous; a kind placed between them
    // is printed with ToText instead of being expanded.
    return kind >= Kind::Bool && kind <= Kind::String;
}

// The object a box refers to, for the visited set; null for values without identity.
const void* Identity(const Engine::Box& value) {
    if (value.GetKind() == Kind::Object) return value.Get<Engine::ObjectValue>().pointer.get();
    if (value.GetKind() == Kind::EngineObject) return value.Get<std::shared_ptr<Engine::Object>>().get();
    return nullptr;
}

template <class Member>
void DumpMembers(const std::vector<const Member*>& members, const Engine::Box& obj, Engine::BindingFlags flags,
                 std::string& builder, int level, ReflectionDump::VisitedObjects& exclude) {
    for (const Member* member : members) {
        Engine::Box value = member->GetValue(obj);
        // The name and its value are both written at level + 1, so they line up under each other.
        ReflectionDump::WriteLine(builder, level + 1, member->Name());
        ReflectionDump::Dump(value, flags, builder, level + 1, exclude);
    }
}

} // namespace

std::string ReflectionDump::Dump(const Engine::Box& obj, Engine::BindingFlags flags) {
    std::string builder;
    VisitedObjects visited;
    Dump(obj, flags, builder, 0, visited);
    return builder;
}

void ReflectionDump::Dump(const Engine::Box& obj, Engine::BindingFlags flags, std::string& builder, int level,
                          VisitedObjects& exclude) {
    if (obj.IsNull()) {
        WriteLine(builder, level, NullString);
        return;
    }
    const void* identity = Identity(obj);
    // A repeated object writes nothing at all, so only its member name appears.
    if (identity && exclude.contains(identity)) return;
    if (IsPrimitiveOrText(obj.GetKind())) {
        WriteLine(builder, level, obj.ToText());
        return;
    }
    // Nulls and simple values have returned by now, so they are printed at any depth. An object at
    // level 32 is still expanded, while one at level 33 becomes "...".
    if (level > MaxDepth) {
        WriteLine(builder, level, "...");
        return;
    }
    const Engine::TypeInfo* type = obj.Type();
    // Recorded before its members are read, so a path from A to B and back to A ends at the second
    // A.
    if (identity && !type->IsValueType()) exclude.emplace(identity, obj);
    WriteLine(builder, level, type->FullName());
    DumpMembers(type->GetFields(flags), obj, flags, builder, level, exclude);
    DumpMembers(type->GetProperties(flags), obj, flags, builder, level, exclude);
}

void ReflectionDump::WriteLine(std::string& builder, int indents, const std::string& value) {
    for (int i = 0; i < indents; ++i) builder += Indent;
    builder += value;
    builder += '\n';
}

} // namespace Kestro::Skyrondel::Utility::Reflection
