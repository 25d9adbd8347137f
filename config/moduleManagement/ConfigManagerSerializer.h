#pragma once
// The sheet serializer the configuration manager sets on the configuration module: the
// typed JSON style (indented, "$type" first in every object, members by name exactly or
// ignoring case). On input a "$type" member chooses the class only for an element's
// movement, and only among the four movement classes; any other class name there fails the
// read. Elsewhere "$type" is skipped.
#include "modules/configModule/ISerializer.h"
#include "modules/serialization/ReflectedJson.h"

namespace Kestro::Skyrondel::ModuleManagement {

class ConfigManagerSerializer : public Kestro::Modules::ConfigModule::ISerializer {
public:
    using Kestro::Modules::ConfigModule::ISerializer::DeSerialize;

    ConfigManagerSerializer();
    std::string Serialize(const Engine::Box& obj) const override;
    Engine::Box DeSerialize(std::string_view text, const Engine::TypeInfo* type) const override;

private:
    Kestro::Modules::Serialization::JsonStyle style;
};

} // namespace Kestro::Skyrondel::ModuleManagement
