#include "modules/core/ModuleNaming.h"

#include "engine/reflection/BoxTraits.h"

namespace Kestro::Modules::Core {

std::string ShortTypeName(std::type_index type) {
    std::string name = Engine::DemangledName(type);
    // Template arguments may hold "::" themselves: cut at the last one before any '<'.
    std::size_t end = name.find('<');
    std::size_t cut = name.rfind("::", end == std::string::npos ? std::string::npos : end);
    return cut == std::string::npos ? name : name.substr(cut + 2);
}

} // namespace Kestro::Modules::Core
