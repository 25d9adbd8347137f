// The skin character: its name tables, its dressing and its entrance, idle and exit.
#include "engine/assets/Resources.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "platform/skeleton/RecordingSkeletonGraphic.h"
#include "platform/skeleton/SkeletonData.h"
#include "screens/SkinFixture.h"
#include "screens/character/CharacterDictionaries.h"
#include "screens/character/SkinSkeletonAnimationHelper.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Kestro::Skyrondel::AnimationDictionary;
using Kestro::Skyrondel::SkinDictionary;
using Kestro::Skyrondel::SkinSkeletonAnimationHelper;
using TestSupport::StepFrames;

// Checks the data files against the skeleton they refer to, so a skin or animation renamed on one
// side only is found here and not on the screen.
TEST(CharacterTables, EveryBuiltSkinNamesASkinOfTheSkeletonAndEveryRoleAnAnimation) {
    auto* skins = Engine::Resources::Load<SkinDictionary>("Skins/Character/skins");
    auto* animations = Engine::Resources::Load<AnimationDictionary>("Skins/Character/animations");
    ASSERT_NE(skins, nullptr);
    ASSERT_NE(animations, nullptr);
    const Platform::SkeletonData* skeleton = skins->animation.Get();
    ASSERT_NE(skeleton, nullptr);
    for (const char* name : {"classic", "ember", "frost", "leaf", "ocean", "night"}) {
        const auto skin = skins->Find(name);
        // Asserted rather than expected, because the next line reads the value.
        ASSERT_TRUE(skin) << name;
        EXPECT_TRUE(skeleton->skins.count(*skin)) << name << " -> " << *skin;
    }
    for (const char* role : {"start", "stay", "end"}) EXPECT_TRUE(skeleton->animations.count(animations->GetItem(role))) << role;
    EXPECT_FALSE(skins->Find("dragon")) << "a name the table has no field for";
    EXPECT_FALSE(skins->Find("animation")) << "the skeleton is no skin";

    // A fresh table is used, so the failed read cannot touch the loaded one that others share. An
    // unknown key is an error and is not skipped.
    SkinDictionary table;
    EXPECT_THROW(table.Read(R"({"dragon": "fire"})"), Engine::MissingMemberException);
}

// Puts the character on a skeleton that draws nothing and writes down each call as text, such as
// "play start once". The tests compare that record.
class SkinCharacterTest : public SkinTest {
protected:
    void SetUp() override {
        SkinTest::SetUp();
        Engine::GameObject* object = Engine::GameObject::Create("Character");
        skeleton = object->AddComponent<Platform::RecordingSkeletonGraphic>();
        // The only two skin names this skeleton knows. The table turns "ember" into "fire", which
        // the dressing test relies on.
        skeleton->knownSkins = {"plain", "fire"};
        character = object->AddComponent<SkinSkeletonAnimationHelper>();
        character->skins = Engine::Resources::Load<SkinDictionary>("Skins/Character/skins");
        character->animations = Engine::Resources::Load<AnimationDictionary>("Skins/Character/animations");
        // Both ends of the range are equal, so the random delay is always a quarter of a second
        // and the frames can be counted.
        character->animationDelay = {0.25f, 0.25f};
        StepFrames(1);
        // Drops whatever the first frame recorded, so that the tests can compare the whole list.
        skeleton->calls.clear();
    }
    // Looks for an exact entry anywhere in the record. Where order matters, the tests look at the
    // last entry or the full list.
    bool Called(const std::string& call) const {
        return std::find(skeleton->calls.begin(), skeleton->calls.end(), call) != skeleton->calls.end();
    }

    TestSupport::LogCapture log;
    Platform::RecordingSkeletonGraphic* skeleton = nullptr;
    SkinSkeletonAnimationHelper* character = nullptr;
};

// A frame lasts a sixteenth of a second: the delay of 0.25 s ends on the fourth frame, not the
// third. The entrance takes 0.667 s, so ten more frames (0.625 s) are too few and the eleventh
// (0.6875 s) starts the idle loop.
TEST_F(SkinCharacterTest, TheEntrancePlaysAfterTheDelayAndTheIdleLoopAfterIt) {
    character->StartAnimation();
    try {
        character->StartAnimation();
        ADD_FAILURE() << "a second start is refused";
    } catch (const Engine::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Animation was already started");
    }
    StepFrames(3);
    EXPECT_FALSE(Called("play start once"));
    StepFrames(1);
    EXPECT_TRUE(Called("play start once"));
    StepFrames(10); // 0.625 s of the 0.667
    EXPECT_FALSE(Called("play stay loop"));
    StepFrames(1);
    EXPECT_EQ(skeleton->calls.back(), "play stay loop");

    // The exit is recorded inside the call, with no frame stepped. The stop also clears the
    // started state, so the next start does not throw.
    character->StopAnimation();
    EXPECT_EQ(skeleton->calls.back(), "play end once");
    EXPECT_NO_THROW(character->StartAnimation()) << "allowed again after the stop";
}

TEST_F(SkinCharacterTest, AStopDuringTheDelayPlaysOnlyTheExitAndAnIdleStopOnlyLogs) {
    character->StartAnimation();
    // Two frames are 0.125 s, half of the delay, so the entrance is still pending when the stop
    // comes.
    StepFrames(2);
    character->StopAnimation();
    // These 1.25 s are longer than the delay and the entrance together. An entrance or idle loop
    // that had survived the stop would be in the record by now.
    StepFrames(20);
    EXPECT_EQ(skeleton->calls, std::vector<std::string>{"play end once"});

    character->StopAnimation();
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Info, "Animation wasn't started"));
    EXPECT_EQ(skeleton->calls.size(), 1u);
}

// With neither banner to show, a draw of 1 turns the character upside down, a draw of 0 not.
TEST_F(SkinCharacterTest, TheCharacterFlipsOnADrawOfOne) {
    // No delay, so a single frame is enough to see the flip.
    character->animationDelay = {0, 0};
    std::vector<bool> flips;
    for (std::uint32_t seed = 0; seed < 8; ++seed) {
        // The test first makes the draws itself and then seeds again, so the character repeats
        // them. The delay has to be drawn first, even though its range is zero, because the
        // character draws in that order and the flip would otherwise be compared with another
        // number.
        Engine::Random::Seed(seed);
        (void)character->animationDelay.GetRandom(Engine::Random::Looks());
        const bool expected = Engine::Random::Looks().Range(0, 2) == 1;
        flips.push_back(expected);
        Engine::Random::Seed(seed);
        character->StartAnimation();
        StepFrames(1);
        EXPECT_EQ(skeleton->ScaleY(), expected ? -1.0f : 1.0f) << seed;
        // Without the stop, the start for the next seed would throw.
        character->StopAnimation();
    }
    // Guards the loop: if all eight seeds gave the same draw, one of the two cases would go
    // untested.
    EXPECT_NE(std::count(flips.begin(), flips.end(), true), 0) << "the seeds show both";
    EXPECT_NE(std::count(flips.begin(), flips.end(), false), 0);
}

TEST_F(SkinCharacterTest, ItWearsTheSkinsTheTableNamesAndKeepsItsSkinOtherwise) {
    character->CopySkin(Make(1, 10, "ember"));
    EXPECT_EQ(skeleton->SkinName(), "fire");
    // Neither a name the table lacks nor a null skin reaches the skeleton. The record at the end
    // holds the one change to "fire" and nothing more.
    character->CopySkin(Make(2, 10, "dragon"));
    character->CopySkin(nullptr);
    EXPECT_EQ(skeleton->SkinName(), "fire");
    EXPECT_EQ(skeleton->calls, std::vector<std::string>{"skin fire"});
}

// Equipping a skin tells its listeners. One left behind by the destroyed character would be called
// on an object that is gone.
TEST_F(SkinCharacterTest, ItsSkinListenerGoesWithIt) {
    Engine::Object::DestroyImmediate(character->GetGameObject());
    EXPECT_NO_THROW(Make(3, 0, "frost")->EquipSkin());
}

} // namespace
