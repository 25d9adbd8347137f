#pragma once
// The module's own serializer: the plain JSON style (public fields by name, compact).
#include "modules/configModule/ISerializer.h"

namespace Kestro::Modules::ConfigModule {

class DefaultSerializer : public ISerializer {
public:
    using ISerializer::DeSerialize;

    std::string Serialize(const Engine::Box& obj) const override;
    Engine::Box DeSerialize(std::string_view text, const Engine::TypeInfo* type) const override;
};

} // namespace Kestro::Modules::ConfigModule
