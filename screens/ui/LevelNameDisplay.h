#pragma once
// The level label: "Level " and the number of levels decided since the label was made, two
// digits at least ("Level 07"). The word stays untranslated.
#include "config/levels/LevelData.h"
#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

#include <cstdint>

class LevelNameDisplay : public Engine::Behaviour {
public:
    std::int32_t levelNumber = 0;

    void OnLevelLoaded(const Kestro::SkyRondelEditor::Serialization::LevelData& level);

    void Awake() override;

private:
    Engine::Ref<Engine::Text> nameDisplay;
};
