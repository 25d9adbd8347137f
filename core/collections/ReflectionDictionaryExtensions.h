#pragma once
// The member look-up behind IReflectionDictionary. Every call looks the member up anew on
// the object's dynamic type; names match exactly (case-sensitive), and a field wins over a
// property of the same name.
#include <string>

#include "core/collections/IReflectionDictionary.h"
#include "core/reflection/MemberBinding.h"
#include "engine/reflection/BoxTraits.h"
#include "engine/reflection/MemberInfo.h"
#include "engine/reflection/TypeInfo.h"

namespace Kestro::Skyrondel::Utility::Collections {

class ReflectionDictionaryExtensions {
public:
    // The member's value; a null value gives T's default, a value of another type is an
    // InvalidCastException.
    template <class T>
    static T Get(IReflectionDictionary<T>& dictionary, const std::string& name) {
        Engine::Box value = FindMember(dictionary, name).GetValue(Target(dictionary));
        if (value.IsNull()) return T{};
        return value.template As<T>();
    }
    template <class T>
    static void Set(IReflectionDictionary<T>& dictionary, const std::string& name, const T& value) {
        FindMember(dictionary, name).SetValue(Target(dictionary), Engine::ToBox<T>(value));
    }

    // A new, unbound binding of the field (when fields may be addressed) or else the
    // property of that name; MissingFieldException when neither is found.
    template <class T>
    static Reflection::MemberBinding FindMember(IReflectionDictionary<T>& dictionary, const std::string& name) {
        return FindMember(Engine::DynamicTypeOf(dictionary), name, dictionary.Access(), dictionary.AllowFields(),
                          dictionary.AllowProperties());
    }
    // The member of the name passing the dictionary's filter, or null; with throwOnNull a
    // MissingFieldException instead of null.
    template <class T>
    static const Engine::FieldInfo* FindField(IReflectionDictionary<T>& dictionary, const std::string& name,
                                              bool throwOnNull) {
        return FindField(Engine::DynamicTypeOf(dictionary), name, dictionary.Access(), throwOnNull);
    }
    template <class T>
    static const Engine::PropertyInfo* FindProperty(IReflectionDictionary<T>& dictionary, const std::string& name,
                                                    bool throwOnNull) {
        return FindProperty(Engine::DynamicTypeOf(dictionary), name, dictionary.Access(), throwOnNull);
    }

    static const Engine::FieldInfo* FindField(const Engine::TypeInfo* type, const std::string& name,
                                              Engine::BindingFlags access, bool throwOnNull);
    static const Engine::PropertyInfo* FindProperty(const Engine::TypeInfo* type, const std::string& name,
                                                    Engine::BindingFlags access, bool throwOnNull);
    static Reflection::MemberBinding FindMember(const Engine::TypeInfo* type, const std::string& name,
                                                Engine::BindingFlags access, bool allowFields, bool allowProperties);

private:
    // The dictionary object itself, boxed under its dynamic type without taking ownership.
    template <class T>
    static Engine::Box Target(IReflectionDictionary<T>& dictionary) {
        return Engine::BorrowedBox(dictionary);
    }
};

} // namespace Kestro::Skyrondel::Utility::Collections
