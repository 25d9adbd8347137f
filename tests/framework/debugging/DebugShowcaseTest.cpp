// The sample scene of the debugging aids: a frames-per-second label and a scrolling texture.
#include "framework/debugging/FPSDisplay.h"
#include "framework/materialanimations/MaterialTextureOffset.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "support/FrameCapture.h"

#include <gtest/gtest.h>

namespace {

// Returns the first T found under the roots of the loaded scenes, or null if there is none. Once
// one is found, later roots are still visited but no longer searched.
template <class T>
T* Find() {
    T* found = nullptr;
    Engine::SceneManager::ForEachLoadedScene([&found](Engine::Scene& scene) {
        for (const auto& root : scene.Roots())
            if (!found) found = root->GetComponentInChildren<T>();
    });
    return found;
}

TEST(DebugShowcase, TheSceneShowsTheRateAndScrollsItsTexture) {
    Engine::SceneManager::SetScenesDirectory(std::string(SKYRONDEL_TEST_DATA_DIR) + "/scenes");
    Engine::SceneManager::LoadScene("DebugShowcase");
    TestSupport::FrameCapture capture(108, 192);
    capture.Step(60); // frames of 1/16 s

    auto* label = Find<Kestro::Skyrondel::Utility::Debugging::FPSDisplay>()->GetComponent<Engine::Text>();
    // A frame of 1/16 s is 62.5 ms, hence 16 frames a second.
    EXPECT_EQ(label->GetText(), "<color=#ff5050>FPS: 16 (62.5ms)\n") << "the span of the low rates";
    auto* sprite = Find<Engine::SpriteRenderer>();
    EXPECT_TRUE(sprite->HasOwnMaterial());
    // Of the 60 frames, 59 move the texture, each by 1/16 / 4 = 1/64, which adds up to 0.921875.
    EXPECT_FLOAT_EQ(sprite->DrawnMaterial()->MainTextureOffset().x, 59.0f / 16 / 4) << "59 advances of a 4 s run";
}

} // namespace
