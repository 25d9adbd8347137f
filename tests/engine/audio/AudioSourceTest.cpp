/*
 * Plays real sound files through audio sources, from the catalogue load of a clip to the end of
 * its playback. The fixture writes generated tones and an index into a temporary folder, and each
 * fixture test loads a clip, gives it to a source and watches IsPlaying(). Playback ends on the
 * mixer's thread, so waiting for it takes real time and not stepped frames. The last test needs no
 * sound: it reads a source's settings from a JSON description.
 */
#include "engine/audio/AudioSource.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "support/EngineFixture.h"
#include "support/ScopedEnvironment.h"
#include "support/StepUntil.h"
#include "support/TemporaryDirectory.h"
#include "support/ToneWav.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

namespace {
using Engine::AudioClip;
using Engine::AudioSource;
using Engine::ConsoleSeverity;

// The stream is a temporary, closed at the end of the statement, so the file is complete before
// anything loads it. Binary mode keeps newline translation from altering the WAV bytes.
void Write(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Sound files in a catalogue of their own: a long tone, a short one, and a key whose file
// is missing.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Write(folder.Path() / "tone.wav", TestSupport::ToneWav(2));
        Write(folder.Path() / "blip.wav", TestSupport::ToneWav(0.05f));
        // The index lists missing.wav but nothing writes it, so that load gets past the key and
        // fails on the file.
        Write(folder.Path() / "catalogue.json",
              R"({"Tone": "tone.wav", "Blip": "blip.wav", "Missing": "missing.wav"})");
        Engine::AssetCatalogue::SetIndexFile(folder.Path() / "catalogue.json");
    }

    static Engine::AssetOperation<AudioClip> Load(const std::string& key) {
        auto operation = Engine::AssetCatalogue::LoadAsync<AudioClip>(key);
        EXPECT_TRUE(TestSupport::StepUntil([&] { return operation.IsDone(); })) << key;
        return operation;
    }

    static AudioSource* NewSource() { return Engine::GameObject::Create("Speaker")->AddComponent<AudioSource>(); }

    TestSupport::TemporaryDirectory folder;
    TestSupport::LogCapture log;
};

TEST_F(AudioSourceTest, CataloguedClipsPlayMutedOrNotUntilStoppedOrDisabled) {
    auto tone = Load("Tone");
    ASSERT_TRUE(tone.IsValid()) << tone.Error();
    ASSERT_NE(tone.Result()->Samples(), nullptr);
    AudioSource* source = NewSource();
    source->SetClip(tone.Result());

    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());

    source->SetMute(true);
    source->Play();
    // Muting silences a source without stopping it, so it still counts as playing.
    EXPECT_TRUE(source->IsPlaying());
    source->GetGameObject()->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    // Play() on a source whose object is inactive starts nothing.
    source->Play();
    EXPECT_FALSE(source->IsPlaying());

    auto missing = Load("Missing");
    EXPECT_FALSE(missing.IsValid());
    EXPECT_TRUE(log.Contains(ConsoleSeverity::Error, "missing.wav"));
}

TEST_F(AudioSourceTest, OnlyALoopingSourceOutlastsItsClipAndSourcesKeepTheirOwnSounds) {
    auto blip = Load("Blip");
    ASSERT_TRUE(blip.IsValid()) << blip.Error();
    AudioSource* once = NewSource();
    AudioSource* looping = NewSource();
    for (AudioSource* source : {once, looping}) source->SetClip(blip.Result());
    looping->SetLoop(true);
    once->Play();
    looping->Play();
    // The mixer thread ends the 50 ms sound; under load that may take a while, so wait for it.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Polls against a steady clock, so a sound that never ends fails the test after ten seconds
    // instead of hanging it.
    while (once->IsPlaying() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_TRUE(looping->IsPlaying());

    // The finished source's channel may now carry another sound; it is not the first source's.
    AudioSource* next = NewSource();
    next->SetClip(blip.Result());
    // Looping keeps this sound from ending by itself, so if it is silent after the Stop() below,
    // that call reached the wrong sound.
    next->SetLoop(true);
    next->Play();
    once->Stop();
    EXPECT_TRUE(next->IsPlaying());
    EXPECT_FALSE(once->IsPlaying());
}

TEST_F(AudioSourceTest, WithoutADeviceSourcesStaySilentAndTheWarningComesOnce) {
    TestSupport::ScopedEnvironment environment;
    // SDL has no driver of this name, so opening the audio device fails.
    environment.Set("SDL_AUDIODRIVER", "nosuchdriver");
    auto tone = Load("Tone");
    ASSERT_TRUE(tone.IsValid()) << tone.Error();
    // The load itself succeeds without a device; the clip just carries no samples.
    EXPECT_EQ(tone.Result()->Samples(), nullptr);
    AudioSource* source = NewSource();
    source->SetClip(tone.Result());
    source->Play();
    // The second call is there to show that the warning is not repeated.
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(std::count_if(log.Lines().begin(), log.Lines().end(),
                            [](const TestSupport::LoggedLine& line) {
                                return line.severity == ConsoleSeverity::Warning &&
                                       line.message.find("audio device") != std::string::npos;
                            }),
              1);
}

// Of the values given, only the volume of 1.5 is out of range and changed; the others must arrive
// as written.
TEST(AudioSource, SettingsComeFromADescription) {
    auto speaker = Engine::Template::FromText(R"({"name": "Speaker", "components": [{"type": "Engine.AudioSource",
        "fields": {"loop": true, "mute": true, "volume": 1.5, "minDistance": 2, "maxDistance": 40}}]})",
                                              "speaker");
    auto* source = Engine::Instantiate(*speaker)->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->Loop());
    EXPECT_TRUE(source->Mute());
    EXPECT_EQ(source->Volume(), 1); // clamped
    EXPECT_EQ(source->MinDistance(), 2);
    EXPECT_EQ(source->MaxDistance(), 40);
}

} // namespace
