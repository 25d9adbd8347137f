/*
 * Tests the pool of sound sources, the mute switch, the choice of a clip by element width and the
 * removal of listeners. The tests play through a manager and then look at its pool, where
 * LastPlayed() works out which source was used last. Real tones keep sources busy where sounds
 * must overlap, while silent clips free them at once where only the choice matters.
 */
#include "services/audio/SfxManager.h"

#include "framework/logging/Log.h"

#include "engine/scene/GameObject.h"
#include "gameplay/elements/Element.h"
#include "platform/DataDirectory.h"
#include "services/audio/MusicManager.h"
#include "services/audio/SfxController.h"
#include "support/ConsoleCapture.h"
#include "support/StepUntil.h"
#include "support/TemporaryDirectory.h"
#include "support/ToneWav.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

namespace {
using Engine::AudioClip;
using Engine::AudioSource;
using Engine::Ref;
using Kestro::Skyrondel::MusicManager;
using Kestro::Skyrondel::SfxManager;
using Kestro::Skyrondel::Elements::Element;

class SfxManagerTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::DataDirectory::SetCommandLineOption((temporary.Path() / "data").string()); }
    void TearDown() override { Platform::DataDirectory::Reset(); }

    static SfxManager& NewManager() { return *Engine::GameObject::Create("Sfx")->AddComponent<SfxManager>(); }

    static std::shared_ptr<AudioClip> Tone(float seconds) {
        return AudioClip::FromBytes(TestSupport::ToneWav(seconds), "tone.wav");
    }

    // Clips without samples: a source playing one is free again at once, so the pool hands
    // sources out in turn and the one handed out last is just before the start index.
    std::vector<Ref<AudioClip>> SilentClips(int count) {
        std::vector<Ref<AudioClip>> refs;
        for (int i = 0; i < count; ++i) {
            silent.push_back(std::make_shared<AudioClip>("clip" + std::to_string(i), nullptr));
            refs.emplace_back(silent.back().get());
        }
        return refs;
    }

    static AudioClip* LastPlayed(const SfxManager& manager) {
        const auto& sources = manager.Elements();
        const auto count = static_cast<std::int32_t>(sources.size());
        // Adding the count first keeps the index from going negative: with 5 sources, start index
        // 0 gives (0 + 5 - 1) % 5 = 4 and start index 3 gives 2.
        return sources[static_cast<std::size_t>((manager.StartIndex() + count - 1) % count)]->Clip();
    }

    // A clip that is not in the list gives the list's size, so callers see a wrong or null pick as
    // an index out of range.
    static int IndexOf(const std::vector<Ref<AudioClip>>& clips, const AudioClip* clip) {
        return static_cast<int>(std::find(clips.begin(), clips.end(), clip) - clips.begin());
    }

    TestSupport::TemporaryDirectory temporary;
    // Keeps the clips alive for the whole test, as the refs handed out by SilentClips() are made
    // from raw pointers.
    std::vector<std::shared_ptr<AudioClip>> silent;
};

TEST_F(SfxManagerTest, OverlappingEffectsGrowThePoolWhichReusesFinishedSources) {
    SfxManager& manager = NewManager();
    ASSERT_EQ(manager.Elements().size(), 5u);
    auto tone = Tone(0.25f);
    ASSERT_NE(tone->Samples(), nullptr);

    // The first five calls occupy the five sources the pool starts with, so the sixth finds none
    // free and adds one.
    for (int i = 0; i < 6; ++i) manager.Play(tone.get());
    ASSERT_EQ(manager.Elements().size(), 6u);
    EXPECT_TRUE(std::all_of(manager.Elements().begin(), manager.Elements().end(),
                            [](const Ref<AudioSource>& source) { return source->IsPlaying(); }));

    ASSERT_TRUE(TestSupport::StepUntil([&] { return !manager.Elements()[0]->IsPlaying() && !manager.Elements()[5]->IsPlaying(); }));
    // Source 0 has finished by now and is taken again, so the size stays at 6 instead of growing
    // to 7.
    manager.Play(tone.get());
    EXPECT_TRUE(manager.Elements()[0]->IsPlaying());
    EXPECT_EQ(manager.Elements().size(), 6u);
}

TEST_F(SfxManagerTest, TheSoundSwitchMutesPooledSourcesControllersAndNewSources) {
    SfxManager& manager = NewManager();
    // This source is outside the pool, so its mute has to come from the SfxController on the same
    // object.
    auto* own = Engine::GameObject::Create("Fuse")->AddComponent<AudioSource>();
    own->GetGameObject()->AddComponent<SfxController>();
    auto tone = Tone(0.5f);
    // Fills the pool, so that the Play() after switching off has to add a source. That one did not
    // exist when the switch changed and must take its mute from the current setting.
    for (int i = 0; i < 5; ++i) manager.Play(tone.get());

    SfxManager::SetAllowSfx(false);
    EXPECT_TRUE(own->Mute());
    for (const auto& source : manager.Elements()) EXPECT_TRUE(source->Mute());
    manager.Play(tone.get());
    ASSERT_EQ(manager.Elements().size(), 6u);
    EXPECT_TRUE(manager.Elements()[5]->Mute());

    SfxManager::SetAllowSfx(true);
    EXPECT_FALSE(own->Mute());
    EXPECT_FALSE(manager.Elements()[5]->Mute());
}

TEST_F(SfxManagerTest, FiveClipsArePickedByElementWidth) {
    SfxManager& manager = NewManager();
    manager.collisionSfx = SilentClips(5);
    Element* element = Engine::GameObject::Create("Element")->AddComponent<Element>();
    struct Case {
        float widthScale; // negative: no element
        std::set<int> clips;
    };
    // Each expected set is three neighbours out of the five clips. The middle one is 1 up to width
    // 0.25, 2 at 1.25 and 3 from 1.75 on, so at 4.5 the set still ends at the last clip, 4. Having
    // no element picks like width 0.
    const Case cases[] = {{-1, {0, 1, 2}}, {0, {0, 1, 2}}, {0.25f, {0, 1, 2}}, {1.25f, {1, 2, 3}},
                          {1.75f, {2, 3, 4}}, {4.5f, {2, 3, 4}}};
    for (const Case& c : cases) {
        element->Data.Scale.x = c.widthScale;
        std::set<int> heard;
        // The sets must match exactly, so there have to be enough draws to hear every clip. With
        // three equally likely clips, 60 draws miss a given one with a chance of (2/3)^60, less
        // than one in ten billion.
        for (int draw = 0; draw < 60; ++draw) {
            manager.PlayCollisionSound(c.widthScale < 0 ? nullptr : element);
            heard.insert(IndexOf(manager.collisionSfx, LastPlayed(manager)));
        }
        EXPECT_EQ(heard, c.clips) << "width scale " << c.widthScale;
    }
}

TEST_F(SfxManagerTest, ShortListsKeepThePickInsideAndAnEmptyOneWarns) {
    // One or two clips leave no room for a neighbour on each side, yet the pick must stay in the
    // list for low and high indices alike.
    for (int count = 1; count <= 2; ++count) {
        auto clips = SilentClips(count);
        for (float index : {0.0f, 1.0f, 2.0f})
            for (int draw = 0; draw < 20; ++draw) EXPECT_LT(IndexOf(clips, SfxManager::GetSound(index, clips)), count);
    }
    EXPECT_EQ(SfxManager::GetSound(1, {}), nullptr);

    Kestro::Skyrondel::Utility::Logging::Log::UseConsoleLogger(true);
    TestSupport::ConsoleCapture console;
    Element* element = Engine::GameObject::Create("Element")->AddComponent<Element>();
    // A manager made in code has no destroy clips, so the pick is null and a warning is expected
    // in place of a sound. Both streams are searched, so either may carry it.
    NewManager().PlayDestroySound(*element);
    EXPECT_NE((console.Out() + console.Err()).find("Tried to play NULL audio"), std::string::npos);
}

TEST_F(SfxManagerTest, DestroyedListenersHearNoMoreSwitches) {
    SfxManager& manager = NewManager();
    auto* music = Engine::GameObject::Create("Music")->AddComponent<AudioSource>();
    music->GetGameObject()->AddComponent<MusicManager>();
    auto* own = Engine::GameObject::Create("Fuse")->AddComponent<AudioSource>();
    own->GetGameObject()->AddComponent<SfxController>();
    EXPECT_EQ(SfxManager::Instance(), &manager);

    Engine::Object::DestroyImmediate(manager.GetGameObject());
    Engine::Object::DestroyImmediate(music->GetGameObject());
    Engine::Object::DestroyImmediate(own->GetGameObject());
    // Raising both switches after the destruction would call into a destroyed component if one
    // were still registered. The checks for empty events then tell which event kept a listener.
    SfxManager::SetAllowSfx(false);
    MusicManager::SetAllowMusic(false);
    EXPECT_EQ(SfxManager::Instance(), nullptr);
    EXPECT_TRUE(SfxManager::OnAllowSfxChanged.Empty());
    EXPECT_TRUE(MusicManager::OnAllowMusicChanged.Empty());
}

TEST_F(SfxManagerTest, TheMusicFollowsItsSwitchFromTheStart) {
    // The switch is off before the manager exists, so no event can tell it. The mute has to come
    // from reading the setting when the component is added.
    MusicManager::SetAllowMusic(false);
    auto* object = Engine::GameObject::Create("Music");
    auto* source = object->AddComponent<AudioSource>();
    object->AddComponent<MusicManager>();
    EXPECT_TRUE(source->Mute());
    MusicManager::SetAllowMusic(true);
    EXPECT_FALSE(source->Mute());
}

} // namespace
