#pragma once
// An object read and written as a string-keyed dictionary over its own fields and
// properties: the key is a member name. An implementer says which members may be addressed
// and forwards its item accessors to ReflectionDictionaryExtensions::Get and ::Set; its
// class must be registered with the reflection registry.
#include <string>

#include "engine/reflection/ReflectionFlags.h"

namespace Kestro::Skyrondel::Utility::Collections {

template <class T>
class IReflectionDictionary {
public:
    virtual ~IReflectionDictionary() = default;
    // The member filter used to find members by name.
    virtual Engine::BindingFlags Access() const = 0;
    virtual bool AllowFields() const = 0;
    virtual bool AllowProperties() const = 0;
    virtual T GetItem(const std::string& key) = 0;
    virtual void SetItem(const std::string& key, const T& value) = 0;
};

} // namespace Kestro::Skyrondel::Utility::Collections
