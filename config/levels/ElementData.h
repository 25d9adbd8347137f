#pragma once
// One authored element of a level.
#include <cstdint>
#include <memory>

#include "config/levels/MovementData.h"
#include "engine/math/Vector2.h"

namespace Kestro::SkyRondelEditor::Serialization {

struct ElementData {
    Engine::Vector2 AnchorOffset;                // offset from the play-field canvas anchor
    std::int32_t ColorId = 0;                    // index into the palette's element colours
    std::shared_ptr<MovementData> Movement;      // none: the element stands still
    float RelativeNumber = 0;
    float Rotation = 0;                          // degrees
    Engine::Vector2 Scale;
    float SelfRotationSpeed = 0;
    std::int32_t ShapeId = 0;
    std::int32_t TrueNumber = 0;
    bool hasDiamond = false;

    // The element's position, which the gameplay shifts by the level offset.
    Engine::Vector2 LocalPos() const { return localPos; }
    void SetLocalPos(Engine::Vector2 value) { localPos = value; }

private:
    Engine::Vector2 localPos;
};

} // namespace Kestro::SkyRondelEditor::Serialization
