#pragma once
// Stand-in for tests: a skeleton graphic that records every call as a line ("skin NAME",
// "scale Y", "play NAME once|loop") and knows the skins it is told about.
#include "engine/scene/Behaviour.h"
#include "platform/skeleton/ISkeletonGraphic.h"

#include <set>
#include <string>
#include <vector>

namespace Platform {

class RecordingSkeletonGraphic : public Engine::Behaviour, public ISkeletonGraphic {
public:
    std::set<std::string> knownSkins;
    std::vector<std::string> calls;
    int initializeCalls = 0;

    void Initialize(bool) override { ++initializeCalls; }
    std::string SkinName() const override { return skin; }
    void SetSkin(const std::string& name) override {
        calls.push_back("skin " + name);
        if (knownSkins.count(name)) skin = name;
    }
    float ScaleY() const override { return scaleY; }
    void SetScaleY(float value) override {
        scaleY = value;
        calls.push_back(value < 0 ? "scale -1" : "scale 1");
    }
    void SetAnimation(int, const std::string& name, bool loop) override {
        calls.push_back("play " + name + (loop ? " loop" : " once"));
    }

private:
    std::string skin;
    float scaleY = 1;
};

} // namespace Platform
