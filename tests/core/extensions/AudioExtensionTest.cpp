/*
 * Checks that the Play helper assigns the clip to the source and starts it in one call, and that a
 * null source raises a null reference error instead of being ignored.
 */
#include "core/extensions/AudioExtension.h"

#include "engine/base/Exceptions.h"
#include "engine/scene/GameObject.h"
#include "support/ToneWav.h"

#include <gtest/gtest.h>

namespace {

TEST(AudioExtension, PlayGivesTheSourceTheClipAndStartsIt) {
    auto clip = Engine::AudioClip::FromBytes(TestSupport::ToneWav(2), "tone.wav");
    auto* source = Engine::GameObject::Create("Speaker")->AddComponent<Engine::AudioSource>();
    Engine::AudioExtension::Play(source, clip.get());
    EXPECT_EQ(source->Clip(), clip.get());
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_THROW(Engine::AudioExtension::Play(nullptr, clip.get()), Engine::NullReferenceException);
}

} // namespace
