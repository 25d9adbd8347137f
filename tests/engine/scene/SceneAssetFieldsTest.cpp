/*
 * Builds an audio source from inline JSON and checks that its clip is found by resource path, and
 * that a missing resource ends in an error naming the description, the field and the path.
 */
#include "engine/audio/AudioSource.h"
#include "engine/base/Exceptions.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// The path is pasted into the JSON unescaped, so it must hold no quote or backslash. The last
// argument is the label that errors quote.
Engine::GameObject* Build(Engine::Scene& scene, const std::string& clipPath) {
    auto description = nlohmann::json::parse(R"({"name": "Music", "components": [{"type": "Engine.AudioSource",
        "fields": {"clip": ")" + clipPath + R"(", "loop": true}}]})");
    return Engine::SceneLoader::BuildObjectTree(description, scene, "Inline.json");
}

TEST(SceneAssetFields, AClipIsNamedByResourcePathAndAMissingOneFailsNamingTheField) {
    Engine::Scene scene("Assets");
    auto* source = Build(scene, "Sounds/wall")->GetComponent<Engine::AudioSource>();
    // Fatal on purpose: the next line dereferences the clip.
    ASSERT_NE(source->Clip(), nullptr);
    EXPECT_EQ(source->Clip()->Name(), "wall");

    try {
        Build(scene, "Sounds/none");
        ADD_FAILURE() << "a missing clip was accepted";
    } catch (const Engine::FormatException& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("Inline.json"), std::string::npos) << message;
        EXPECT_NE(message.find("field 'clip'"), std::string::npos) << message;
        EXPECT_NE(message.find("no resource 'Sounds/none'"), std::string::npos) << message;
    }
}

} // namespace
