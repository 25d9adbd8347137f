#pragma once
// A scene component that removes itself before its first frame.
#include "engine/scene/Behaviour.h"

class DebugLoader : public Engine::Behaviour {
public:
    void Start() override;
};
