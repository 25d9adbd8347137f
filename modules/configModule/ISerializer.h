#pragma once
// The serializer of sheet text. Values travel as reflection boxes; DeSerialize<T> reads a T.
#include <string>
#include <string_view>

#include "engine/reflection/BoxTraits.h"

namespace Kestro::Modules::ConfigModule {

class ISerializer {
public:
    virtual ~ISerializer() = default;
    virtual std::string Serialize(const Engine::Box& obj) const = 0;
    virtual Engine::Box DeSerialize(std::string_view text, const Engine::TypeInfo* type) const = 0;

    template <class T>
    T DeSerialize(std::string_view text) const {
        return DeSerialize(text, Engine::TypeOf<T>()).template As<T>();
    }
};

} // namespace Kestro::Modules::ConfigModule
