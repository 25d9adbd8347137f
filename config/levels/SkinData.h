#pragma once
// A skin of the catalogue, built from a skins sheet row.
#include <cstdint>
#include <string>

namespace Kestro::SkyRondelEditor::Serialization {

class SkinData {
public:
    std::int32_t id = 0;
    std::int32_t cost = 0;
    std::string name;
    std::string condition;
    std::string ability;
};

} // namespace Kestro::SkyRondelEditor::Serialization
