#pragma once
// The short class name of a type ("ConfigModule" for Kestro::Modules::ConfigModule::ConfigModule),
// for the registry's and the module logger's lines.
#include <string>
#include <typeindex>

namespace Kestro::Modules::Core {

std::string ShortTypeName(std::type_index type);

} // namespace Kestro::Modules::Core
