/*
 * Checks the row of diamonds shown during a level, the win payout it feeds and the celebration
 * that sends copies to it. A decided level hands its turn limits to the row; player events raised
 * by the tests then count as turns, and diamonds blink and fall as their limits come up. On a win
 * the remaining diamonds are paid to the wallet, times the factor, and flown through the pile to
 * the counter. The row has to be built before a level is decided, because it learns its limits
 * from that event.
 */
#include "DiamondFixture.h"

#include "config/variables/ConfigMapping.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "gameplay/GameManager.h"
#include "gameplay/player/BasePlayer.h"
#include "gameplay/player/Player.h"
#include "screens/DiamondList.h"
#include "screens/DiamondMultiplier.h"
#include "screens/GameOverScreen.h"
#include "screens/ListDiamond.h"
#include "screens/MultiplierEffect.h"
#include "screens/WinScreen.h"
#include "screens/WinSequence.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace DiamondTesting;
using Kestro::Skyrondel::GameManager;
using Kestro::Skyrondel::UI::Diamonds::DiamondList;
using Kestro::Skyrondel::UI::Diamonds::ListDiamond;
using Kestro::Skyrondel::UI::Diamonds::MultiplierEffect;
using Kestro::Skyrondel::UI::Popups::GameOverScreen;
using Mapping = Kestro::Skyrondel::Utility::ConfigInstruction::ConfigHelpers::ConfigMapping;
using Level = Kestro::SkyRondelEditor::Serialization::LevelData;

Level WithLimits(std::vector<std::int32_t> limits) {
    Level level;
    level.DiamondTurnLimits = std::move(limits);
    return level;
}

class DiamondRowTest : public DiamondTest {
protected:
    void SetUp() override {
        // The base fixture goes first, as it redirects the data directory and stores the wallet
        // count of 7.
        DiamondTest::SetUp();
        manager = Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        // Disabled at once; the tests raise the events and call Win or StartEndless on it
        // themselves.
        manager->SetEnabled(false);
    }
    // Three list diamonds and a 300-unit slider; the slider stands first when `sliderFirst`,
    // which puts the last diamond in the place that is always kept.
    DiamondList& MakeRow(bool sliderFirst) {
        Engine::GameObject* hud = TestSupport::CanvasRoot("Hud");
        Engine::GameObject* row = TestSupport::UiObject(hud, "DiamondList", {0.5f, 0}, {0.5f, 0}, {0, -37.5f}, {300, 60});
        auto addSlider = [row] {
            auto* bar = TestSupport::UiObject(row, "Moves", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 12});
            bar->AddComponent<Engine::Slider>();
        };
        // Sibling order decides which part stands at index 3: the third diamond when the slider
        // comes first, the slider otherwise.
        if (sliderFirst) addSlider();
        for (int i = 0; i < 3; ++i) {
            auto* gem = TestSupport::UiObject(row, "Diamond" + std::to_string(i), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40});
            gem->AddComponent<Engine::Image>();
            auto* label = TestSupport::UiObject(gem, "Factor", {0.5f, 0}, {0.5f, 0}, {0, 0}, {40, 20});
            label->AddComponent<Engine::Text>();
            label->SetActive(false);
            gem->AddComponent<ListDiamond>();
        }
        if (!sliderFirst) addSlider();
        list = row->AddComponent<DiamondList>(); // last: it looks up the parts at creation
        return *list;
    }
    ListDiamond& At(std::size_t i) const { return *list->Diamonds().at(i).Get(); }
    float Alpha(std::size_t i) const { return At(i).Image()->Color().a; }
    // One turn is a launch followed by the landing of all players, raised as static events, so no
    // player is needed in the scene.
    static void Turn() {
        Kestro::Skyrondel::PlayerManagement::Player::OnPlayerLaunched.Raise();
        Kestro::Skyrondel::PlayerManagement::BasePlayer::OnAllPlayersLanded.Raise();
    }
    void Decide(std::vector<std::int32_t> limits) {
        GameManager::OnLevelDecided.Raise(WithLimits(std::move(limits)));
        StepFrames(40); // the row's entrance is over
    }
    // Calls the row's win handling directly, without the win sequence or its screen.
    void PayOut() {
        list->OnWin();
        StepFrames(40);
    }

    GameManager* manager = nullptr;
    DiamondList* list = nullptr;
};

TEST_F(DiamondRowTest, LimitsAreSortedOntoTheDiamondsFromTheRightEndToTheLeftEnd) {
    MakeRow(false);
    Decide({8, 3, 5});
    // Limit, its place: 20 units inside the right end for 0, inside the left end for the largest.
    const std::vector<std::pair<std::int32_t, float>> placed{{3, 130 - 260 * 3.0f / 8}, {5, 130 - 260 * 5.0f / 8}, {8, -130}};
    for (std::size_t i = 0; i < placed.size(); ++i) {
        EXPECT_EQ(At(i).TurnLimit(), placed[i].first);
        EXPECT_NEAR(At(i).GetTransform().LocalPosition().x, placed[i].second, 1e-3f) << "limit " << placed[i].first;
        EXPECT_EQ(At(i).GetTransform().LocalScale(), Engine::Vector3(1, 1, 1)) << "shown";
    }
    EXPECT_EQ(list->GetTransform().LocalPosition().y, DiamondList::ShownHeight);
    EXPECT_EQ(list->MovesSlider()->MaxValue(), 8);
    EXPECT_EQ(list->MovesSlider()->Value(), 8) << "full at the start";
}

TEST_F(DiamondRowTest, DiamondsBlinkInTheirLastMoveFallAtTheirLimitAndTheRestArePaidOnAWin) {
    MakeRow(false);
    MakeFactory();
    MakeSubtotal({0, 3, 0});
    Engine::GameObject::Create("Streak")->AddComponent<Kestro::Skyrondel::UI::Diamonds::DiamondMultiplier>();
    // Minimum 2 with no wins counted makes the factor 2.
    Mapping::Instance()->SetMinMultiplier(2);
    Decide({8, 3, 5});
    // Both counts are compared with their values from before, as they need not start at zero.
    const int allStars = Mapping::Instance()->LevelsFinishedWithAllStars();
    const int oneMove = Mapping::Instance()->LevelsFinishedWithOneMove();

    Turn();
    Turn();
    StepFrames(6);
    EXPECT_LT(Alpha(0), 1) << "limit 3 blinks after the second turn";
    EXPECT_GE(Alpha(0), 0.7f - 1e-5f);
    EXPECT_EQ(Alpha(1), 1);
    Turn();
    // Inactive as soon as the third turn lands, though its object stays switched on until the fall
    // is over.
    EXPECT_FALSE(At(0).IsActive());
    StepFrames(18);
    EXPECT_FALSE(At(0).GetGameObject()->ActiveSelf()) << "gone after its 1 s fall";
    Turn();
    StepFrames(6);
    EXPECT_LT(Alpha(1), 1) << "limit 5 blinks after the fourth";
    EXPECT_EQ(list->RequiredMoves(), 4);
    EXPECT_EQ(list->MovesSlider()->Value(), 4);

    PayOut();
    // Limits 5 and 8 outlast four turns, so two diamonds count twice each: 7 + 4 = 11, and four
    // diamonds land in the pile.
    EXPECT_EQ(User::Current().DiamondCount(), 7 + 2 * 2) << "two held diamonds, factor 2";
    EXPECT_EQ(subtotal->Count(), 4u);
    EXPECT_FALSE(At(1).GetGameObject()->ActiveSelf());
    EXPECT_FALSE(At(2).GetGameObject()->ActiveSelf());
    EXPECT_EQ(Mapping::Instance()->LevelsFinishedWithAllStars(), allStars);
    EXPECT_EQ(Mapping::Instance()->LevelsFinishedWithOneMove(), oneMove);
}

TEST_F(DiamondRowTest, AFirstShotWinKeepsEveryDiamondAndCountsAsSuch) {
    MakeRow(false);
    MakeFactory();
    Decide({1, 2, 3});
    const int allStars = Mapping::Instance()->LevelsFinishedWithAllStars();
    const int oneMove = Mapping::Instance()->LevelsFinishedWithOneMove();
    // No turn has been raised, so no move is on record. The three diamonds are paid at factor 1, 7
    // + 3 = 10, even though this test makes no pile.
    PayOut();
    EXPECT_EQ(list->RequiredMoves(), 0);
    EXPECT_EQ(User::Current().DiamondCount(), 10);
    EXPECT_EQ(Mapping::Instance()->LevelsFinishedWithAllStars(), allStars + 1);
    EXPECT_EQ(Mapping::Instance()->LevelsFinishedWithOneMove(), oneMove + 1);
}

TEST_F(DiamondRowTest, TheDiamondInTheKeptPlaceNeverBlinksOrFalls) {
    MakeRow(true);
    Decide({1, 2, 3});
    // Slider first puts the diamonds at sibling indices 1 to 3, and the last one in the kept
    // place.
    ASSERT_EQ(At(2).GetTransform().SiblingIndex(), ListDiamond::KeptSiblingIndex);
    // Four turns go past the largest limit, 3, so the last diamond would have fallen if its limit
    // counted.
    for (int i = 0; i < 4; ++i) Turn();
    StepFrames(6);
    EXPECT_FALSE(At(0).IsActive());
    EXPECT_FALSE(At(1).IsActive());
    EXPECT_TRUE(At(2).IsActive());
    EXPECT_EQ(Alpha(2), 1);
}

TEST_F(DiamondRowTest, NoDiamondFallsOnceTheLevelIsWon) {
    MakeRow(false);
    Decide({1, 2, 3});
    manager->Win();
    // Tries a turn that reaches limit 1 and then a direct call; neither may remove the diamond.
    Turn();
    At(0).StartRemove();
    EXPECT_TRUE(At(0).IsActive());
}

TEST_F(DiamondRowTest, ASecondChanceBringsEveryDiamondBackExceptInEndlessMode) {
    MakeRow(false);
    Decide({1, 2, 3});
    Turn();
    Turn();
    // 20 frames are 1.25 s, enough for the 1 s fall to end and the object to be switched off.
    StepFrames(20);
    ASSERT_FALSE(At(0).GetGameObject()->ActiveSelf());
    GameOverScreen::OnSecondChance.Raise();
    StepFrames(30);
    EXPECT_EQ(list->RequiredMoves(), 0);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(At(i).IsActive());
        EXPECT_TRUE(At(i).GetGameObject()->ActiveSelf());
        EXPECT_EQ(At(i).GetTransform().LocalScale(), Engine::Vector3(1, 1, 1));
    }
    // The move count is back at 0, so the single turn makes it 1; a second chance in endless mode
    // must not reset it.
    manager->StartEndless();
    Turn();
    GameOverScreen::OnSecondChance.Raise();
    EXPECT_EQ(list->RequiredMoves(), 1);
}

TEST_F(DiamondRowTest, AGiveUpSlidesTheRowAway) {
    MakeRow(false);
    Decide({1, 2, 3});
    GameOverScreen::OnGiveUp.Raise();
    StepFrames(10);
    EXPECT_EQ(list->GetTransform().LocalPosition().y, DiamondList::HiddenHeight);
}

TEST_F(DiamondRowTest, TheFactorLabelShowsOnlyAFactorAboveOne) {
    for (int factor : {1, 3}) {
        // Set before the row is built; this test makes no streak object, and the minimum alone
        // decides the label.
        Mapping::Instance()->SetMinMultiplier(factor);
        MakeRow(false);
        Engine::Text* label = At(0).Multiplier();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetGameObject()->ActiveSelf(), factor != 1) << "factor " << factor;
        if (factor != 1) EXPECT_EQ(label->GetText(), "3");
    }
}

TEST_F(DiamondRowTest, AWinPaysTheRowIntoThePileAndPoursItIntoTheCounterBeforeTheScreenCloses) {
    MakeCounter();
    MakeRow(false);
    MakeFactory();
    MakeSubtotal({0, 3, 0});
    auto* screenObject = Engine::GameObject::Create("WinScreen");
    Engine::GameObject::Create("Close")->SetParent(screenObject, false);
    auto* close = screenObject->GetChild(0)->AddComponent<Engine::Button>();
    screenObject->AddComponent<Kestro::Skyrondel::UI::Popups::WinScreen>();
    Decide({1, 2, 3});
    User::Current().ShowAllDiamonds();
    std::vector<std::size_t> pileAtClose;
    // Records the pile at each close, so the list shows how often the screen closed as well as
    // what was left in the pile then.
    Kestro::Skyrondel::UI::Popups::WinScreen::OnClose.Add([&] { pileAtClose.push_back(subtotal->Count()); });
    Kestro::Skyrondel::WinSequence::Instance().Play();
    StepFrames(33);
    EXPECT_EQ(subtotal->Count(), 3u);
    EXPECT_EQ(User::Current().DiamondCount(), 10);
    EXPECT_EQ(User::Current().ShownCount(), 7) << "not before the pour";
    // Waits for the button to become pressable, at most 100 frames, so a stuck sequence ends the
    // test rather than hanging it.
    for (int frame = 0; frame < 100 && !close->IsInteractable(); ++frame) StepFrames(1);
    StepFrames(1);
    ASSERT_TRUE(close->Press());
    StepFrames(60);
    EXPECT_EQ(pileAtClose, std::vector<std::size_t>{0}) << "closed once, after the pour";
    EXPECT_EQ(User::Current().ShownCount(), 10);
}


// The streak celebration over the row: a badge with a canvas group and a glow behind it.
class CelebrationTest : public DiamondRowTest {
protected:
    MultiplierEffect& MakeEffect() {
        Engine::GameObject* root = TestSupport::UiObject(TestSupport::CanvasRoot("Win"), "Multiplier", {0.5f, 1}, {0.5f, 1},
                                                         {0, -100}, {300, 16});
        // Kept inactive until container and glow are assigned, so the effect has them when it is
        // first enabled.
        root->SetActive(false);
        auto* light = TestSupport::UiObject(root, "Glow", {1, 0.5f}, {1, 0.5f}, {0, 0}, {80, 80})->AddComponent<Engine::Image>();
        badge = TestSupport::UiObject(root, "Badge", {1, 0.5f}, {1, 0.5f}, {0, 0}, {40, 40});
        badge->AddComponent<Engine::CanvasGroup>();
        TestSupport::UiObject(badge, "Label", {0, 0}, {1, 1}, {0, 0}, {0, 0})->AddComponent<Engine::Text>();
        effect = root->AddComponent<MultiplierEffect>();
        effect->container = &badge->GetTransform();
        effect->glow = light;
        root->SetActive(true);
        return *effect;
    }
    std::vector<Engine::GameObject*> Copies() const {
        std::vector<Engine::GameObject*> copies;
        Engine::Transform& root = effect->GetTransform();
        for (std::size_t i = 0; i < root.ChildCount(); ++i) {
            Engine::GameObject* child = root.GetChild(i)->GetGameObject();
            // Copies are recognised by elimination: children of the effect's root that are neither
            // the badge nor the glow.
            if (child != badge && child->Name() != "Glow") copies.push_back(child);
        }
        return copies;
    }
    float BadgeScale() const { return badge->GetTransform().LocalScale().x; }

    Engine::GameObject* badge = nullptr;
    MultiplierEffect* effect = nullptr;
};

TEST_F(CelebrationTest, TheBadgeBouncesThenSendsACopyToEachHeldDiamondAndHides) {
    // Frames of 1/256 s instead of the usual 1/16 s, since departures 0.1 s apart are checked to
    // within 0.02 s.
    constexpr float delta = 1.0f / 256;
    for (bool held : {true, false}) {
        SCOPED_TRACE(held ? "three held" : "none held");
        MakeRow(false);
        MakeEffect();
        Decide({1, 2, 3});
        // Three turns use up the limits 1, 2 and 3, so no diamond is left to receive a copy.
        if (!held)
            for (int turn = 0; turn < 3; ++turn) Turn();
        EXPECT_EQ(effect->glow->GetTransform().LocalScale(), Engine::Vector3(0, 0, 0)) << "left at nothing";

        Engine::RoutineHandle celebration = effect->Play();
        std::vector<float> departures;
        float hidden = -1, ended = -1, t = 0;
        std::vector<std::pair<float, float>> scales; // time, badge scale
        while (ended < 0 && t < 4) {
            StepFrames(1, delta);
            t += delta;
            if (badge->ActiveSelf()) scales.emplace_back(t, BadgeScale());
            // Copies leave about 25 frames apart, so noting one departure a frame is enough.
            if (Copies().size() > departures.size()) departures.push_back(t);
            if (hidden < 0 && !badge->ActiveSelf()) hidden = t;
            if (!celebration.IsRunning()) ended = t;
        }
        auto scaleAt = [&](float at) {
            // Takes the sample nearest in time. With no diamond held the badge hides at 1.5 s, so
            // asking for 1.6 s returns its last visible scale.
            auto near = std::min_element(scales.begin(), scales.end(),
                                         [&](const auto& a, const auto& b) { return std::abs(a.first - at) < std::abs(b.first - at); });
            return near->second;
        };
        EXPECT_NEAR(scaleAt(0.75f), 2, 0.05f);
        EXPECT_NEAR(scaleAt(1.0f), 3, 0.05f);
        EXPECT_FLOAT_EQ(scaleAt(1.6f), 1.8f) << "the bounce ends at 1.8";
        const std::vector<float> leaving = held ? std::vector<float>{1.6f, 1.7f, 1.8f} : std::vector<float>{};
        ASSERT_EQ(departures.size(), leaving.size());
        for (std::size_t i = 0; i < leaving.size(); ++i) EXPECT_NEAR(departures[i], leaving[i], 0.02f);
        // With diamonds held the badge stays until the third copy leaves at 1.8 s; without, it
        // hides at 1.5 s. In both cases the effect ends 1 s later.
        EXPECT_NEAR(hidden, held ? 1.8f : 1.5f, 0.02f);
        EXPECT_NEAR(ended, held ? 2.8f : 2.5f, 0.02f);
        if (held) {
            for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(At(i).Multiplier()->GetGameObject()->ActiveSelf());
            StepFrames(200, delta); // the fades are over
            EXPECT_TRUE(Copies().empty()) << "each copy goes after its fade";
        }
        // Both are removed at once, so the next pass builds its row and effect without the old
        // ones answering events.
        Engine::Object::DestroyImmediate(effect->GetGameObject());
        Engine::Object::DestroyImmediate(list->GetGameObject());
    }
}

TEST_F(CelebrationTest, TheNextFactorScalesInAndCopiesGoWhenTheEffectIsHiddenMidFlight) {
    MakeRow(false);
    auto* streak = Engine::GameObject::Create("Streak")->AddComponent<Kestro::Skyrondel::UI::Diamonds::DiamondMultiplier>();
    // The badge names the factor after the current one, 3 + 1 = 4.
    streak->SetFactor(3);
    MakeEffect();
    effect->ShowNewMultiplier();
    EXPECT_EQ(badge->GetComponentInChildren<Engine::Text>()->GetText(), "4");
    EXPECT_EQ(BadgeScale(), 0);
    // At 0.25 s the scale is above its final 1; after 9 frames, about 0.56 s, it has settled.
    StepFrames(4);
    EXPECT_GT(BadgeScale(), 1) << "it overshoots";
    StepFrames(5);
    EXPECT_EQ(badge->GetTransform().LocalScale(), Engine::Vector3(1, 1, 1));

    Decide({1, 2, 3});
    effect->Play();
    StepFrames(28); // 1.75 s: two copies are on their way
    ASSERT_EQ(Copies().size(), 2u);
    const std::vector<Engine::GameObject*> copies = Copies();
    // These references turn false when their object is destroyed, so the check after hiding does
    // not have to follow the raw pointers.
    std::vector<Engine::Ref<Engine::GameObject>> flying(copies.begin(), copies.end());
    effect->GetGameObject()->SetActive(false);
    StepFrames(1);
    for (const auto& copy : flying) EXPECT_FALSE(copy) << "destroyed with the effect's routines";
    effect->GetGameObject()->SetActive(true);
    EXPECT_TRUE(badge->ActiveSelf()) << "enabling shows the badge again";
    EXPECT_EQ(BadgeScale(), 1);
}

} // namespace
