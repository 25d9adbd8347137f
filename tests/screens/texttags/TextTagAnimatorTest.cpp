// Tags in front of every character of a text: the wave and the manager that rebuilds the text.
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "screens/texttags/TextTagAnimatorManager.h"
#include "screens/texttags/WaveAnimator.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>
#include <vector>

namespace {

using Kestro::Skyrondel::UI::TextTagAnimators::AbstractAnimator;
using Kestro::Skyrondel::UI::TextTagAnimators::TextTagAnimatorManager;
using Kestro::Skyrondel::UI::TextTagAnimators::WaveAnimator;
using TestSupport::StepFrames;

// Raises every character by 1 em and wants each tag closed.
class RaisingAnimator : public AbstractAnimator {
public:
    // There is one tag per character, and an animator writes its own over what is there.
    // requireClosing is an output: true makes the manager add a closing tag after the character.
    void UpdateTags(std::vector<std::string>& tags, bool& requireClosing) override {
        requireClosing = true;
        for (auto& tag : tags) tag = "<voffset=1em>";
    }
};

struct CommaPunctuation : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

// Under a decimal comma for the scope: an installed locale's for C, always for C++.
class CommaLocale {
public:
    CommaLocale() {
        // Which locales are installed differs between machines. setlocale returns null and changes
        // nothing for an unknown name, so the next one is tried, and with none installed the C
        // side stays as it was.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
            if (std::setlocale(LC_ALL, name)) break;
        // The locale takes ownership of the facet and deletes it with its last copy, so there is
        // no delete here.
        std::locale::global(std::locale(std::locale::classic(), new CommaPunctuation));
    }
    ~CommaLocale() {
        // Both settings hold for the whole process; left in place, they would put decimal commas
        // into the output of later tests.
        std::setlocale(LC_ALL, "C");
        std::locale::global(std::locale::classic());
    }
};

TEST(WaveAnimator, RaisesEachCharacterAlongTheWaveWithoutClosingTags) {
    StepFrames(4); // game time 0.25 s
    ASSERT_FLOAT_EQ(Engine::Time::GameTime(), 0.25f);
    auto* wave = Engine::GameObject::Create("Label")->AddComponent<WaveAnimator>();
    wave->offset = 0.5f;
    wave->animationSpeed = 1;
    // A quarter of a second in, with letters a quarter of a second apart, the three characters
    // stand at the crest, the middle and the trough of a wave of height 0.5. That gives 0.50, 0.00
    // and -0.50.
    wave->letterDelay = 0.25f;
    for (bool comma : {false, true}) {
        std::unique_ptr<CommaLocale> locale;
        // Tags are markup, so they need a decimal point in any locale. The comma scope ends with
        // the loop's body.
        if (comma) locale = std::make_unique<CommaLocale>();
        std::vector<std::string> tags(3);
        // Starts as true, so the false checked below must have been written by the wave.
        bool requireClosing = true;
        wave->UpdateTags(tags, requireClosing);
        EXPECT_FALSE(requireClosing);
        EXPECT_EQ(tags, (std::vector<std::string>{"<voffset=0.50em>", "<voffset=0.00em>", "<voffset=-0.50em>"}))
            << (comma ? "comma locale" : "C locale");
    }
}

TEST(WaveAnimator, AWaveOfSpeedZeroStandsStillAndSaysSoOnce) {
    TestSupport::LogCapture log;
    StepFrames(3);
    auto* wave = Engine::GameObject::Create("Label")->AddComponent<WaveAnimator>();
    wave->animationSpeed = 0;
    std::vector<std::string> tags(2);
    bool requireClosing = true;
    // Two updates but one warning: the animator has to remember that it already warned, or a label
    // would fill the log frame by frame.
    for (int i = 0; i < 2; ++i) wave->UpdateTags(tags, requireClosing);
    EXPECT_EQ(tags, (std::vector<std::string>{"<voffset=0.00em>", "<voffset=0.00em>"}));
    int warnings = 0;
    for (const auto& line : log.Lines()) warnings += line.severity == Engine::ConsoleSeverity::Warning;
    EXPECT_EQ(warnings, 1);
}

TEST(TextTagAnimatorManager, ClosingTagsTakeTheTagsName) {
    // The name runs from the opening bracket to the first equals sign, space or closing bracket. A
    // text without a complete tag gives an empty string.
    EXPECT_EQ(TextTagAnimatorManager::ClosingTag("<voffset=0.5em>"), "</voffset>");
    EXPECT_EQ(TextTagAnimatorManager::ClosingTag("<size = 30>"), "</size>");
    EXPECT_EQ(TextTagAnimatorManager::ClosingTag("<b>"), "</b>");
    EXPECT_EQ(TextTagAnimatorManager::ClosingTag("plain"), "");
    // Tags that do not open the text, or break across lines, or never close.
    EXPECT_EQ(TextTagAnimatorManager::ClosingTag("x<i>"), "</i>");
    EXPECT_EQ(TextTagAnimatorManager::ClosingTag("<u=\n>"), "</u>");
    // The first tag is not closed before another one opens, so the name comes from b, the tag that
    // is complete.
    EXPECT_EQ(TextTagAnimatorManager::ClosingTag("<a=1\n<b>"), "</b>");
    EXPECT_EQ(TextTagAnimatorManager::ClosingTag("<voffset=1"), "");
}

TEST(TextTagAnimatorManager, RebuildsTheTextEveryFrameWithTheAnimatorsTagsInOrder) {
    Engine::GameObject* label = Engine::GameObject::Create("Label", Engine::GameObject::TransformKind::Rect);
    auto* text = label->AddComponent<Engine::Text>();
    text->SetText("a<sprite=3>");
    auto* wave = label->AddComponent<WaveAnimator>();
    wave->animationSpeed = 0;
    // The wave wants no closing tag and this animator does, so one character gets two opening
    // tags, in the order the components were added, and a single closing one.
    label->AddComponent<RaisingAnimator>();
    label->AddComponent<TextTagAnimatorManager>();
    StepFrames(1);
    EXPECT_EQ(text->GetText(), "<voffset=0.00em><voffset=1em>a</voffset><voffset=0.00em><voffset=1em><sprite=3></voffset>");
    // The manager now reads its own output. It must find the same two characters again, with the
    // sprite tag counting as one of them, or the tags would pile up with each frame.
    StepFrames(1); // the rebuilt text lays out to the same characters
    EXPECT_EQ(text->GetText(), "<voffset=0.00em><voffset=1em>a</voffset><voffset=0.00em><voffset=1em><sprite=3></voffset>");

    text->SetText("xyz"); // a new text, as the level label gets one
    StepFrames(1);
    EXPECT_EQ(text->GetText(), "<voffset=0.00em><voffset=1em>x</voffset><voffset=0.00em><voffset=1em>y</voffset>"
                               "<voffset=0.00em><voffset=1em>z</voffset>");
}

} // namespace
