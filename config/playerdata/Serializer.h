#pragma once
// JSON text of any registered object for tools: indented, a "$type" member opening every
// object. Reading builds the type asked for; "$type" members never choose it.
#include "core/serialization/SaveJson.h"
#include "engine/reflection/BoxTraits.h"

#include <memory>
#include <string>
#include <string_view>

namespace Kestro::Skyrondel::Serialization {

class Serializer {
public:
    static constexpr int Indent = 2;

    static std::string Serialize(const Engine::Box& data) { return Utility::Serialization::SaveJson::Write(data, Indent); }
    template <class T>
    static std::string Serialize(const std::shared_ptr<T>& data) {
        return Serialize(Engine::Box::FromShared(data));
    }

    // Fails as SaveJson::Read does for text that is not an object of T.
    template <class T>
    static std::shared_ptr<T> Deserialize(std::string_view json) {
        auto result = std::make_shared<T>();
        Utility::Serialization::SaveJson::Read(json, Engine::Box::FromShared(result));
        return result;
    }
};

} // namespace Kestro::Skyrondel::Serialization
