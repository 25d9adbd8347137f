/*
 * Builds the Game scene from the asset files and checks the audio its data sets up: the clip and
 * flags of the music source and the clip lists for effects. Components are found by type below the
 * root objects, so the test does not depend on where in the scene they sit.
 */
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "screens/ui/Clickblocker.h"
#include "services/audio/MusicManager.h"
#include "services/audio/SfxManager.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
using Kestro::Skyrondel::MusicManager;
using Kestro::Skyrondel::SfxManager;

std::unique_ptr<Engine::Scene> GameScene() {
    return Engine::SceneLoader::BuildScene("Game", Engine::Resources::AssetsDirectory() / "scenes" / "Game.json");
}

template <class T>
T* FirstIn(Engine::Scene& scene) {
    for (Engine::GameObject* root : scene.GetRootGameObjects())
        if (T* found = root->GetComponentInChildren<T>(true)) return found;
    return nullptr;
}

TEST(GameSceneAudio, TheGameSceneLoopsItsMusicAndPicksFromFullClipLists) {
    // Owns the scene, so it has to outlive the raw pointers taken from it below.
    auto scene = GameScene();
    auto* music = FirstIn<MusicManager>(*scene);
    ASSERT_NE(music, nullptr);
    auto* source = music->GetComponent<Engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->Clip(), nullptr);
    EXPECT_EQ(source->Clip()->Name(), "music");
    EXPECT_TRUE(source->Loop());
    EXPECT_TRUE(source->PlayOnAwake());

    auto* sfx = FirstIn<SfxManager>(*scene);
    ASSERT_NE(sfx, nullptr);
    for (const auto* clips : {&sfx->collisionSfx, &sfx->destroySfx}) {
        // Three is the least that leaves a clip on each side of a middle one.
        EXPECT_GE(clips->size(), 3u) << "the size pick reads a clip on each side";
        for (const auto& clip : *clips) EXPECT_TRUE(clip.Exists());
    }
    EXPECT_NE(FirstIn<Clickblocker>(*scene), nullptr);
}

} // namespace
