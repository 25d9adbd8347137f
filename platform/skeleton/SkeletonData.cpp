/*
 * Turns a JSON asset into a SkeletonData and computes a part's pose at a given time. The loader
 * registered below hands the asset's bytes to Parse, which fills parts, skins and animations in
 * one pass, so a missing required field fails the whole asset. Pose keeps no state: the caller
 * supplies the clock and the keys are searched afresh.
 */
#include "platform/skeleton/SkeletonData.h"

#include "engine/assets/AssetLoaders.h"
#include "engine/base/Exceptions.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace Platform {
namespace {

[[maybe_unused]] const bool registered = [] {
    Engine::AssetLoaders::Register<SkeletonData>("SkeletonData", {".json"}, [](const std::string& bytes, const std::filesystem::path&) {
        return SkeletonData::Parse(bytes);
    });
    return true;
}();

// Exactly seven characters are accepted, so neither #rgb nor an added alpha pair passes. "#ff8000"
// gives 1, 128/255 (about 0.5) and 0, with alpha fixed at 1.
Engine::Color ParseColour(const std::string& text) {
    if (text.size() != 7 || text[0] != '#') throw Engine::FormatException("Skeleton colour \"" + text + "\" is not #rrggbb");
    auto channel = [&](int at) { return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f; };
    return {channel(1), channel(3), channel(5), 1};
}

Engine::Vector2 ParsePair(const nlohmann::json& value) {
    return {value.at(0).get<float>(), value.at(1).get<float>()};
}

} // namespace

std::shared_ptr<SkeletonData> SkeletonData::Parse(const std::string& json) {
    auto data = std::make_shared<SkeletonData>();
    try {
        const auto root = nlohmann::json::parse(json);
        for (const auto& part : root.at("parts"))
            data->parts.push_back({part.at("name"), part.at("sprite"), ParsePair(part.at("size")), part.at("slot")});
        // Entries are made slot by slot, so a skin that lists no slots does not appear in skins at
        // all.
        for (const auto& [skin, slots] : root.at("skins").items())
            for (const auto& [slot, colour] : slots.items()) data->skins[skin][slot] = ParseColour(colour.get<std::string>());
        for (const auto& [name, animation] : root.at("animations").items()) {
            SkeletonAnimation& target = data->animations[name];
            target.duration = animation.at("duration").get<float>();
            // Keys stay in file order and are not sorted; Pose needs their times to ascend.
            for (const auto& [part, keys] : animation.at("keys").items())
                for (const auto& key : keys)
                    target.keys[part].push_back({key.at("t").get<float>(), ParsePair(key.value("offset", nlohmann::json::array({0, 0}))),
                                                 key.value("rotation", 0.0f), key.value("scale", 1.0f)});
        }
    } catch (const nlohmann::json::exception& error) {
        throw Engine::FormatException(std::string("Skeleton data is unreadable: ") + error.what());
    }
    return data;
}

SkeletonKey SkeletonData::Pose(const SkeletonAnimation& animation, const std::string& part, float time, bool loop) {
    const auto found = animation.keys.find(part);
    if (found == animation.keys.end() || found->second.empty()) return {};
    const auto& keys = found->second;
    // Wrapping uses the duration, not the last key: with duration 2 and a last key at 1.5, time
    // 3.75 becomes 1.75 and holds that last key.
    if (loop && animation.duration > 0) time = std::fmod(time, animation.duration);
    if (time <= keys.front().time) return keys.front();
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (time > keys[i].time) continue;
        const SkeletonKey& a = keys[i - 1];
        const SkeletonKey& b = keys[i];
        // Here time is above a.time and at most b.time. Keys at 1 and 3 with rotations 0 and 40
        // give t 0.25 and rotation 10 at time 1.5.
        const float t = b.time > a.time ? (time - a.time) / (b.time - a.time) : 1;
        return {time, a.offset + (b.offset - a.offset) * t, a.rotation + (b.rotation - a.rotation) * t,
                a.scale + (b.scale - a.scale) * t};
    }
    return keys.back();
}

} // namespace Platform
