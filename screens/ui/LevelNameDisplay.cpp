/*
 * Counts level decisions and shows the count. Awake finds the text and subscribes; from then on
 * each announcement raises levelNumber and rewrites the label.
 */
#include "screens/ui/LevelNameDisplay.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "gameplay/GameManager.h"

#include <fmt/format.h>

ENGINE_REFLECT(LevelNameDisplay, "LevelNameDisplay", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>().Field("levelNumber", &LevelNameDisplay::levelNumber);
}

void LevelNameDisplay::Awake() {
    nameDisplay = GetComponent<Engine::Text>();
    Listen(Kestro::Skyrondel::GameManager::OnLevelDecided,
           [this](const Kestro::SkyRondelEditor::Serialization::LevelData& level) { OnLevelLoaded(level); });
}

void LevelNameDisplay::OnLevelLoaded(const Kestro::SkyRondelEditor::Serialization::LevelData&) {
    // Counts even when the text is gone. The level's own data is not used.
    ++levelNumber;
    // Two is a minimum width: 3 gives "Level 03", 120 gives "Level 120".
    if (auto* text = nameDisplay.Get()) text->SetText(fmt::format("Level {:02}", levelNumber));
}
