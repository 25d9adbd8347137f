#pragma once
// One powerup pickup of a level. Its kind is "Id" in sheet text.
#include <cstdint>
#include <optional>

#include "engine/math/Vector2.h"

namespace Kestro::SkyRondelEditor::Serialization {

class PowerUpData {
public:
    virtual ~PowerUpData() = default;

    std::int32_t TypeId = 0;
    Engine::Vector2 LocalPos;
    static std::int32_t idCounter; // shared by every pickup of the run

    // The pickup's unique id, drawn from idCounter the first time it is asked: 1, 2, ...,
    // after 2147483647 on from 0.
    std::int32_t Uid();

private:
    std::optional<std::int32_t> _uid;
};

} // namespace Kestro::SkyRondelEditor::Serialization
