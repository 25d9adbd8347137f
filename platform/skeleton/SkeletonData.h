#pragma once
// The desktop skeleton stand-in's figure, read from one JSON asset: its flat parts (an SVG
// each, a size and a colour slot), the skins (a colour per slot) and the named animations
// (keyframes of each part's offset, turn and scale, linear between keys).
// Stand-in: see ISkeletonGraphic.h.
#include "engine/base/Object.h"
#include "engine/math/Vector2.h"
#include "engine/render/Color.h"

#include <map>
#include <string>
#include <vector>

namespace Platform {

struct SkeletonKey {
    float time = 0;
    Engine::Vector2 offset;
    float rotation = 0; // degrees
    float scale = 1;
};

struct SkeletonPart {
    std::string name;
    std::string sprite;
    Engine::Vector2 size;
    std::string slot;
};

struct SkeletonAnimation {
    float duration = 0;
    std::map<std::string, std::vector<SkeletonKey>> keys; // by part name, in time order
};

class SkeletonData : public Engine::Object {
public:
    // Throws FormatException naming what is wrong.
    static std::shared_ptr<SkeletonData> Parse(const std::string& json);

    std::vector<SkeletonPart> parts;
    std::map<std::string, std::map<std::string, Engine::Color>> skins; // skin -> slot -> colour
    std::map<std::string, SkeletonAnimation> animations;

    // The part's pose at a time of the animation: a looped one wraps, a single one holds its
    // last key; a part without keys rests at the origin.
    static SkeletonKey Pose(const SkeletonAnimation& animation, const std::string& part, float time, bool loop);
};

} // namespace Platform
