#pragma once
// Reflection helpers: whether a member carries an attribute, and a hash of an object's
// public state. DeepHash folds (XOR) the hashes of every readable public field and property,
// static ones included, of the object's registered type; obsolete members and members that
// fail to read or hash are passed by. Texts, numbers and enums hash as themselves, lists and
// dictionaries as their element count, objects by walking them in turn; an object already
// on the walk counts 0, so cycles end.
#include "engine/reflection/Box.h"
#include "engine/reflection/MemberInfo.h"

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace Kestro::Skyrondel::Extensions {

class Extension {
public:
    template <class T>
    static bool HasAttribute(const Engine::MemberInfo& member) {
        return member.HasAttribute<T>();
    }

    // 0 for a null object. The exclude list is accepted and not consulted.
    static int DeepHash(const Engine::Box& obj, const std::vector<std::string>& exclude = {});
    template <class T>
    static int DeepHash(const std::shared_ptr<T>& obj, const std::vector<std::string>& exclude = {}) {
        return DeepHash(Engine::Box::FromShared(obj), exclude);
    }
    // The value's own hash for texts, numbers and enums, otherwise its DeepHash. Throws
    // NullReferenceException for a null value and NotSupportedException for an opaque one.
    static int GetHash(const Engine::Box& value, const Engine::TypeInfo* type);

private:
    using Visited = std::unordered_set<const void*>;
    static int Walk(const Engine::Box& obj, Visited& visited);
    static int HashValue(const Engine::Box& value, Visited& visited);
};

} // namespace Kestro::Skyrondel::Extensions
