/*
 * Checks how the game moves from one colour palette to the next and tells its subscribers. A
 * change picks the next target, announces target and start, then fades through a working palette
 * with id -1 until the target object itself becomes current. The current palette, the change count
 * and the subscriber lists are static, so the order of calls within a test matters. Subscribing
 * calls the new subscriber immediately, which is why counts start at one or are reset first.
 */
#include "gameplay/palettes/ColorGroup.h"

#include "config/moduleManagement/ConfigManager.h"
#include "engine/base/Exceptions.h"
#include "engine/time/Time.h"
#include "support/ConfigSheets.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Kestro::Skyrondel::ColorGroup;
using Kestro::Skyrondel::ModuleManagement::ConfigManager;
using TestSupport::StepFrames;

class ColorGroupTest : public ::testing::Test {
protected:
    // Builds palettes 0 to 2; the conversion makes palette 0 current.
    void SetUp() override {
        // Captures the conversion's log output until the end of this method.
        TestSupport::LogCapture quiet;
        ConfigManager::ConvertColors(TestSupport::ThreePalettes());
        ColorGroup::AddOnPalletChanged([this] { ++changes; });
        // Subscribing has already called the counter once, so it is set back for the tests to
        // count real changes.
        changes = 0;
    }

    // Steps frames until the fade has ended on its target.
    static void FinishFade() {
        // The id is -1 as long as the working palette is current. The limit of 40 frames, 2.5
        // seconds, turns a fade that never ends into a failed check instead of a hang.
        for (int frame = 0; frame < 40 && ColorGroup::Current()->Id() == -1; ++frame) StepFrames(1);
    }

    int changes = 0;
};

// Uses no fixture, because its setup would already have made palette 0 current and the first
// change could no longer be observed.
TEST(ColorGroupFirstChange, ActivatesPaletteZeroAtOnceWithoutAFade) {
    int changes = 0, begins = 0;
    ColorGroup::AddOnPalletChanged([&] { ++changes; }); // called at once, with nothing current
    ColorGroup::OnBeginPalletChangeing.Add([&](auto, auto) { ++begins; });
    EXPECT_EQ(changes, 1);

    TestSupport::LogCapture log;
    ConfigManager::ConvertColors(TestSupport::ThreePalettes());
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Info, "generated 3 Colors"));
    EXPECT_EQ(ColorGroup::Current(), ConfigManager::GetColorpallet(0));
    // One call came from subscribing and one from the activation. No fade was announced, so the
    // begin event stayed silent.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(begins, 0);

    // The change count stayed 0: the next change goes to palette 1.
    std::int32_t target = -1;
    ColorGroup::OnBeginPalletChangeing.Add([&](std::shared_ptr<ColorGroup> to, auto) { target = to->Id(); });
    ColorGroup::ChangeColorPallet(&ConfigManager::GetColorpallet);
    EXPECT_EQ(target, 1);
}

// The targets run up to 2 and back down to 0 without repeating an end. Each start equals the
// target before it, beginning with palette 0.
TEST_F(ColorGroupTest, ChangesPingPongOverPalettesZeroToTwo) {
    std::vector<std::int32_t> targets;
    std::vector<std::int32_t> starts;
    ColorGroup::OnBeginPalletChangeing.Add([&](std::shared_ptr<ColorGroup> target, std::shared_ptr<ColorGroup> old) {
        targets.push_back(target->Id());
        starts.push_back(old->Id());
    });
    std::vector<std::int32_t> reached;
    for (int change = 0; change < 8; ++change) {
        ColorGroup::ChangeColorPallet(&ConfigManager::GetColorpallet);
        // Without waiting here, the next change would start from the working palette and report -1
        // as its start.
        FinishFade();
        reached.push_back(ColorGroup::Current()->Id());
    }
    EXPECT_EQ(reached, (std::vector<std::int32_t>{1, 2, 1, 0, 1, 2, 1, 0}));
    EXPECT_EQ(targets, reached);
    EXPECT_EQ(starts, (std::vector<std::int32_t>{0, 1, 2, 1, 0, 1, 2, 1}));
    EXPECT_EQ(ColorGroup::Current(), ConfigManager::GetColorpallet(0));
}

TEST_F(ColorGroupTest, AFadeBlendsThroughAWorkingPaletteAndEndsOnTheTargetObject) {
    ColorGroup::ChangeColorPallet(&ConfigManager::GetColorpallet);
    StepFrames(4); // a quarter of a second
    const auto& working = ColorGroup::Current();
    EXPECT_EQ(working->Id(), -1);
    EXPECT_GT(working->FloatId(), 0.0f);
    EXPECT_LT(working->FloatId(), 1.0f);
    // Whatever red loses green gains, so their sum stays 1 at any point of the fade.
    EXPECT_FLOAT_EQ(working->FrameTop().r + working->FrameTop().g, 1.0f); // red fading into green
    EXPECT_FLOAT_EQ(working->GetColor(0).r, 1.0f); // white stays white
    // Going from palette 0 to 1, the fractional id equals the progress of the fade, and so does a
    // channel that rises from 0 to 1.
    EXPECT_FLOAT_EQ(working->GetColor(6).g, working->FloatId()); // black to white, like the id

    FinishFade();
    EXPECT_EQ(ColorGroup::Current(), ConfigManager::GetColorpallet(1));
}

TEST_F(ColorGroupTest, AFrameLongerThanTheFadeGivesOneFullStepThenTheTarget) {
    Engine::Time::SetTimeScale(20); // a capped frame of 0.1 s is 2 s of game time
    // This frame is stepped before the change so that the fade's immediate first step already sees
    // 2 seconds of elapsed time.
    StepFrames(1, 0.1f);
    ColorGroup::ChangeColorPallet(&ConfigManager::GetColorpallet); // the first step runs at once: t = 1
    EXPECT_EQ(changes, 1);
    // The working palette shows the target's colours in full, yet the target object takes over one
    // frame later. After that the count must stand still.
    EXPECT_EQ(ColorGroup::Current()->Id(), -1);
    EXPECT_FLOAT_EQ(ColorGroup::Current()->FloatId(), 1.0f);
    StepFrames(1, 0.1f);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(ColorGroup::Current(), ConfigManager::GetColorpallet(1));
    StepFrames(3, 0.1f);
    EXPECT_EQ(changes, 2);
}

TEST_F(ColorGroupTest, AChangeDuringAFadeStartsFromTheWorkingPaletteAndBothEndOnTheirTargets) {
    ColorGroup::ChangeColorPallet(&ConfigManager::GetColorpallet); // to 1
    StepFrames(8);
    std::shared_ptr<ColorGroup> secondStart;
    // Subscribed after the first change, so it records the start of the second one.
    ColorGroup::OnBeginPalletChangeing.Add([&](auto, std::shared_ptr<ColorGroup> old) { secondStart = old; });
    ColorGroup::ChangeColorPallet(&ConfigManager::GetColorpallet); // to 2, half a second later
    EXPECT_EQ(secondStart->Id(), -1);

    std::vector<std::int32_t> ends;
    ColorGroup::AddOnPalletChanged([&] {
        if (ColorGroup::Current()->Id() != -1) ends.push_back(ColorGroup::Current()->Id());
    });
    ends.clear();
    StepFrames(40);
    // The second change does not cancel the first fade. Both run on, the earlier one reaches
    // palette 1 first, and the later one has the last word with palette 2.
    EXPECT_EQ(ends, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(ColorGroup::Current(), ConfigManager::GetColorpallet(2));
}

TEST_F(ColorGroupTest, SubscribersAreCalledAtOnceAndColourEditsShowOnlyWhenNotified) {
    int calls = 0;
    const Engine::EventToken token = ColorGroup::AddOnPalletChanged([&] { ++calls; });
    EXPECT_EQ(calls, 1);

    const auto& palette = ColorGroup::Current();
    // Writing a colour changes the palette silently, so several edits can be made before one
    // notification.
    palette->SetColor(3, Engine::Color(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(calls, 1);
    ColorGroup::NotifyChange();
    EXPECT_EQ(calls, 2);
    EXPECT_FLOAT_EQ(palette->GetColor(3).r, 0.5f);

    EXPECT_TRUE(ColorGroup::RemoveOnPalletChanged(token));
    // The token is used up by the first removal, and a second attempt reports false instead of
    // throwing.
    EXPECT_FALSE(ColorGroup::RemoveOnPalletChanged(token));
    ColorGroup::NotifyChange();
    EXPECT_EQ(calls, 2);

    // Valid colour indexes run from 0 to 6, so 7 and -1 are the nearest ones outside.
    EXPECT_THROW(palette->GetColor(7), Engine::IndexOutOfRangeException);
    EXPECT_THROW(palette->SetColor(-1, Engine::Color()), Engine::IndexOutOfRangeException);
}

// No palettes have been converted here, so the lookup passed in throws. The error reaches the
// caller and no palette becomes current.
TEST(ColorGroupWithoutPalettes, TheFirstChangeFailsWithTheTablesKeyError) {
    EXPECT_THROW(ColorGroup::ChangeColorPallet(&ConfigManager::GetColorpallet), Engine::KeyNotFoundException);
    EXPECT_EQ(ColorGroup::Current(), nullptr);
}

} // namespace
