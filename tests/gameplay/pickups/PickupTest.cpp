/*
 * Checks the life of a pickup: placed from a record, taken by the ball, paid out in diamonds,
 * brought back after a second chance and shrunk away at the end of a level. Records and placed
 * pickups are matched by their uid. Taking one works at once, but the object disappears at the end
 * of the frame, so tests step a frame before asking whether it is gone. The current level has to
 * be set before the second chance, since missing pickups are recreated from its records. Times are
 * counted in frames of a sixteenth of a second.
 */
#include "../powerups/PowerupFixture.h"

#include "config/levels/LevelData.h"
#include "config/levels/PowerUpData.h"
#include "config/playerdata/User.h"
#include "engine/assets/Resources.h"
#include "engine/physics/Collider2D.h"
#include "gameplay/GameManager.h"
#include "gameplay/levels/ElementFactory.h"
#include "gameplay/pickups/PowerupHolders.h"
#include "screens/BackToMainDialog.h"
#include "screens/DiamondFactory.h"
#include "screens/DiamondMultiplier.h"
#include "screens/GameOverScreen.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace PowerupTesting;
using FieldTesting::Mapping;
using Kestro::Skyrondel::GameManager;
using Kestro::Skyrondel::User;
using Kestro::Skyrondel::Powerups::NoBounce;
using Kestro::Skyrondel::Powerups::PowerupHolderBase;
using Kestro::Skyrondel::UI::Popups::BackToMainDialog;
using Kestro::Skyrondel::UI::Popups::GameOverScreen;
using LevelData = Kestro::SkyRondelEditor::Serialization::LevelData;
using PowerUpData = Kestro::SkyRondelEditor::Serialization::PowerUpData;

// Type ids as the records store them; they select the template a pickup is built from.
constexpr int GrowerId = 1, NoBounceId = 3, NoMoveId = 4;

// The field with the game's own pickup templates, in the order of the scene.
class PickupTest : public PowerupTest {
protected:
    void SetUp() override {
        PowerupTest::SetUp();
        pickups = field->GetGameObject()->AddComponent<Kestro::Skyrondel::Elements::ElementFactory>();
        for (const char* kind : {"Chainreaction", "Grower", "Multiplier", "NoBounce", "NoMove", "Splitter"})
            pickups->powerups.emplace_back(Engine::Resources::Load<Engine::Template>(std::string("Pickups/") + kind + "Pickup"));
        auto* hud = Engine::GameObject::Create("Diamonds");
        hud->AddComponent<Kestro::Skyrondel::UI::Diamonds::DiamondFactory>();
        hud->AddComponent<Kestro::Skyrondel::UI::Diamonds::DiamondMultiplier>();
    }

    static std::shared_ptr<PowerUpData> Record(int type, float x = 0) {
        auto record = std::make_shared<PowerUpData>();
        record->TypeId = type;
        record->LocalPos = {x, 100};
        return record;
    }
    // The placed pickup takes over the record's uid, which lets the tests tell which record it
    // belongs to.
    PowerupHolderBase& Place(PowerUpData& record) {
        return *pickups->CreatePowerup(record)->GetComponent<PowerupHolderBase>();
    }
    // Calls the ball's trigger handler directly, so the effect is there on return and no physics
    // step is needed.
    void Touch(PowerupHolderBase& pickup) { ball->OnTriggerEnter2D(*pickup.Collider()); }
    std::vector<int> UidsOnTheField() const {
        std::vector<int> uids;
        // Pickups already destroyed but not yet removed are left out. The result is sorted, so the
        // order of the field's children does not matter when lists are compared.
        for (auto* pickup : field->GetComponentsInChildren<PowerupHolderBase>())
            if (!pickup->IsDestroyed()) uids.push_back(pickup->Uid());
        std::sort(uids.begin(), uids.end());
        return uids;
    }

    Kestro::Skyrondel::Elements::ElementFactory* pickups = nullptr;
};

TEST_F(PickupTest, TouchingAPickupHandsItsPowerupToTheBallOnlyWhileTheAimIsOpen) {
    auto record = Record(NoBounceId);
    // A reference that can be asked whether its object still exists, which a plain pointer could
    // not answer after the destruction.
    Engine::Ref<PowerupHolderBase> pickup = &Place(*record);
    EXPECT_EQ(pickup->Uid(), record->Uid());
    EXPECT_EQ(pickup->TypeId(), NoBounceId);

    Player::SetCanMove(false);
    Touch(*pickup);
    TestSupport::StepFrames(1);
    EXPECT_FALSE(Carried().HasPowerup<NoBounce>());
    // With the aim closed the touch must leave the pickup in place, so that it can still be taken
    // later.
    ASSERT_TRUE(pickup.Exists());

    Player::SetCanMove(true);
    Touch(*pickup);
    EXPECT_TRUE(Carried().HasPowerup<NoBounce>());
    EXPECT_EQ(Carried().GetPowerup<NoBounce>()->duration, 1); // the template's value
    TestSupport::StepFrames(1);
    EXPECT_FALSE(pickup.Exists());
}

TEST_F(PickupTest, APickupWhosePowerupCountsPaysTheStreakFactorInDiamondsOneFifthOfASecondApart) {
    Mapping::Instance()->SetBonusStarsPerPowerup(true);
    // The streak factor of 2 means that the counted pickup below pays two diamonds.
    Mapping::Instance()->SetMinMultiplier(2);
    auto& wallet = User::Current();
    const int owned = wallet.DiamondCount(), collected = Mapping::Instance()->BonusStarsCollected();

    auto plain = Record(NoMoveId);
    auto& uncounted = dynamic_cast<Kestro::Skyrondel::Powerups::NoMoveHolder&>(Place(*plain));
    // A powerup that does not count pays nothing. Eight frames, half a second, leave time for a
    // late diamond to show up.
    uncounted.Powerup().isStatConsidered = false;
    Touch(uncounted);
    TestSupport::StepFrames(8);
    EXPECT_EQ(wallet.DiamondCount(), owned);

    auto record = Record(GrowerId);
    Touch(Place(*record));
    // The first diamond is paid at the touch. The second is due after 0.2 seconds: three frames
    // are 0.1875 and too early, four are 0.25 and enough.
    EXPECT_EQ(wallet.DiamondCount(), owned + 1);
    TestSupport::StepFrames(3); // 3/16 s
    EXPECT_EQ(wallet.DiamondCount(), owned + 1);
    TestSupport::StepFrames(1);
    EXPECT_EQ(wallet.DiamondCount(), owned + 2);
    // Another half second shows that the payout stops at the factor and does not go on.
    TestSupport::StepFrames(8);
    EXPECT_EQ(wallet.DiamondCount(), owned + 2);
    EXPECT_EQ(Mapping::Instance()->BonusStarsCollected(), collected + 2);
}

TEST_F(PickupTest, TakenPickupsOfTheLevelComeBackOnceAfterASecondChance) {
    LevelData level;
    level.Id = 7;
    level.Powerups = {Record(NoBounceId, -60), Record(NoMoveId, 60)};
    // The level must be current before its pickups are taken, because the second chance compares
    // its records with what is on the field.
    LevelData::SetCurrent(level);
    Touch(Place(*level.Powerups[0]));
    Place(*level.Powerups[1]);
    TestSupport::StepFrames(1);
    const std::vector<int> all{level.Powerups[0]->Uid(), level.Powerups[1]->Uid()};
    EXPECT_EQ(UidsOnTheField(), std::vector<int>{all[1]});

    GameOverScreen::OnSecondChance.Raise();
    // The taken pickup returns under its old uid while the untouched one stays as it was.
    EXPECT_EQ(UidsOnTheField(), all);
    // The return value is the number of pickups recreated. Both are present now, so a second call
    // adds none.
    EXPECT_EQ(PowerupHolderBase::RecreateMissing(), 0u); // nothing doubled

    LevelData::SetCurrent(LevelData{});
    field->Clear();
    TestSupport::StepFrames(1);
    EXPECT_EQ(PowerupHolderBase::RecreateMissing(), 0u); // a level without pickups
}

TEST_F(PickupTest, PickupsShrinkAwayWhenTheLevelEnds) {
    // The three ways out of a level are run through the same steps, each with a new pickup.
    const std::vector<std::pair<std::string, std::function<void()>>> endings{
        {"win", [] { GameManager::OnWin->InstantInvoke(); }},
        {"give-up", [] { GameOverScreen::OnGiveUp.Raise(); }},
        {"menu", [] { BackToMainDialog::OnReturnToMain.Raise(); }},
    };
    for (const auto& [name, end] : endings) {
        SCOPED_TRACE(name);
        auto record = Record(NoBounceId);
        Engine::Ref<PowerupHolderBase> pickup = &Place(*record);
        // The shrinking can be measured only from a visible size, so the pop-in is skipped by
        // setting full scale directly.
        pickup->GetTransform().SetLocalScale({1, 1, 1}); // as popped in
        end();
        // Four frames are 0.25 of the tween's 0.5 seconds, so the scale must lie strictly between
        // 0 and 1. Six more bring the total to 0.625 and past its end.
        TestSupport::StepFrames(4);
        // Stops the test here if the pickup vanished too early, since its scale is read next.
        ASSERT_TRUE(pickup.Exists());
        const float halfway = pickup->GetTransform().LocalScale().x;
        EXPECT_GT(halfway, 0);
        EXPECT_LT(halfway, 1);
        TestSupport::StepFrames(6); // the tween's 0.5 s, then the destruction at the frame's end
        EXPECT_FALSE(pickup.Exists());
    }
}

TEST_F(PickupTest, BuildingALevelPlacesItsPickupsAndLeavesOutOnesWithoutATemplate) {
    LevelData level;
    level.Id = 7;
    // The unknown type stands between two valid ones, so the test also shows that building goes on
    // after the failure.
    level.Powerups = {Record(NoBounceId, -60), Record(99), Record(GrowerId, 60)};
    // Capturing starts before the level is built, or the error would be missed.
    TestSupport::LogCapture log;
    field->GetComponent<FieldTesting::LevelGenerator>()->CreateLevel(level);
    TestSupport::StepFrames(1);
    EXPECT_EQ(UidsOnTheField(), (std::vector<int>{level.Powerups[0]->Uid(), level.Powerups[2]->Uid()}));
    std::vector<std::string> errors;
    for (const auto& line : log.Lines())
        if (line.severity == Engine::ConsoleSeverity::Error) errors.push_back(line.message);
    EXPECT_EQ(errors, std::vector<std::string>{"No pickup template for powerup type 99"});
}

} // namespace
