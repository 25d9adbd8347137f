// The player's sound switch reaches every sound the game scene and its copied templates
// play on their own sources; only the music keeps its own switch.
#include "GameFlowFixture.h"

#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "services/audio/MusicManager.h"
#include "services/audio/SfxManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace GameFlowTesting;
using Kestro::Skyrondel::SfxManager;

class SoundSwitch : public GameSceneFlowTest {
protected:
    void TearDown() override {
        SfxManager::SetAllowSfx(true);
        GameSceneFlowTest::TearDown();
    }

    // One copy of each template that brings its own audio source into the scene.
    static void CopyTemplates() {
        for (const char* path : {"Templates/SplitPlayer", "Templates/FireworkRocket", "Elements/Element0", "Elements/Element1",
                                 "Elements/Element2", "Elements/Element3", "Elements/Element4",
                                 "Pickups/ChainreactionPickup", "Pickups/GrowerPickup", "Pickups/MultiplierPickup",
                                 "Pickups/NoBouncePickup", "Pickups/NoMovePickup", "Pickups/SplitterPickup"}) {
            auto made = Engine::Resources::Load<Engine::Template>(path);
            ASSERT_NE(made, nullptr) << path;
            Engine::Instantiate(*made)->SetName(path);
        }
    }
};

TEST_F(SoundSwitch, EffectsOffMuteEverySourceButTheMusic) {
    CopyTemplates(); // made while effects are on
    SfxManager::SetAllowSfx(false);
    CopyTemplates(); // and made while they are off
    int sources = 0;
    for (auto* source : Engine::FindObjectsOfType<Engine::AudioSource>(true)) {
        auto* object = source->GetGameObject();
        if (object->GetComponent<Kestro::Skyrondel::MusicManager>()) {
            EXPECT_FALSE(source->Mute()) << "the music follows its own switch";
            continue;
        }
        ++sources;
        EXPECT_TRUE(source->Mute()) << object->Name();
    }
    EXPECT_GT(sources, 26); // the scene's own, pooled ones and two of each template

    SfxManager::SetAllowSfx(true);
    for (auto* source : Engine::FindObjectsOfType<Engine::AudioSource>(true))
        EXPECT_FALSE(source->Mute()) << source->GetGameObject()->Name();
}

} // namespace
