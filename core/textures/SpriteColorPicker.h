#pragma once
// The colour of a sprite's texture under a position on the sprite.
#include "engine/math/Vector2.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"

class SpriteColorPicker {
public:
    SpriteColorPicker() = default;
    // The pixel at the sprite's first texture point (bottom-left) plus the position, shifted
    // by half the sprite's width right and half its height down; reads clamp to the edge.
    // A sprite without readable pixels: ArgumentException.
    static Engine::Color PickSpriteColor(const Engine::Sprite& sprite, Engine::Vector2 position);
};
