/*
 * Counts wins and diamond changes by listening to game events. The handlers change counters in
 * memory, and the file is written after a win, at a level's start and when the application quits.
 * Instance loads or creates the object before subscribing it; Reset unsubscribes the old object
 * before a new one takes the slot. The reflection block at the end decides which counters reach
 * the file.
 */
#include "config/playerdata/PlayerStats.h"

#include "config/playerdata/User.h"
#include "config/playerdata/WrappingInt.h"
#include "core/serialization/FilenameAttribute.h"
#include "core/serialization/IvAttribute.h"
#include "core/serialization/JsonMemberAttributes.h"
#include "core/serialization/KeyAttribute.h"
#include "engine/base/Console.h"
#include "engine/base/ResettableStatic.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "gameplay/GameManager.h"
#include "screens/GameOverScreen.h"

#include <memory>

namespace Kestro::Skyrondel {

namespace {

// Never destroyed: the statistics unsubscribe from events that may be gone at exit.
std::shared_ptr<PlayerStats>& InstanceSlot() {
    static Engine::ResettableStatic<std::shared_ptr<PlayerStats>> instance;
    return *instance;
}

// Preload once, after the first scene has loaded.
Engine::EventToken preloadToken = Engine::SceneManager::SceneLoaded().Add([](Engine::Scene&) {
    // Removed before the preload, so later scene loads do not run it again, even if Preload
    // throws.
    Engine::SceneManager::SceneLoaded().Remove(preloadToken);
    PlayerStats::Preload();
});

} // namespace

// The handlers are bound to this object, so they have to be gone before it is.
PlayerStats::~PlayerStats() { Unsubscribe(); }

PlayerStats& PlayerStats::Instance() {
    std::shared_ptr<PlayerStats>& instance = InstanceSlot();
    if (!instance) {
        // Loading comes before subscribing, so events are counted on top of the saved values.
        instance = LoadOrCreate<PlayerStats>(Filename, false);
        instance->Subscribe();
    }
    return *instance;
}

void PlayerStats::Preload() {
    Instance();
    Engine::Console::Report(Engine::ConsoleSeverity::Info, "loaded " + Engine::TypeOf<PlayerStats>()->FullName());
}

void PlayerStats::Reset() {
    std::shared_ptr<PlayerStats>& instance = InstanceSlot();
    // Not left to the destructor, which runs only when the last shared owner lets go: until then
    // the old object could write the deleted file again.
    if (instance) instance->Unsubscribe();
    Delete(Filename);
    instance = std::make_shared<PlayerStats>();
    instance->Subscribe();
}

void PlayerStats::Subscribe() {
    // A second subscription would count one win twice.
    if (subscribed) return;
    subscriptions.Add(UI::Popups::GameOverScreen::OnGiveUp, ENGINE_BIND(this, PlayerStats, OnGiveUp));
    subscriptions.Add(User::OnDiamondCountChanged, ENGINE_BIND(this, PlayerStats, OnDiamondCountChanged));
    // OnWin is combined by hand and is not held in subscriptions, so Unsubscribe has to subtract
    // an equal delegate as well as clear the list.
    GameManager::OnWin = GameManager::OnWin + Extensions::Delegate(ENGINE_BIND(this, PlayerStats, OnWin));
    subscriptions.Add(GameManager::OnLevelStart, ENGINE_BIND(this, PlayerStats, Save));
    subscriptions.Add(Engine::Runtime::Quitting(), ENGINE_BIND(this, PlayerStats, Save));
    subscribed = true;
}

void PlayerStats::Unsubscribe() {
    if (!subscribed) return;
    subscriptions.Clear();
    GameManager::OnWin = GameManager::OnWin - Extensions::Delegate(ENGINE_BIND(this, PlayerStats, OnWin));
    // Lets the destructor's own call do nothing after Reset has already unsubscribed the object.
    subscribed = false;
}

void PlayerStats::OnGiveUp() {
    // Only the current run's counts restart; the bests and the overall total stay. Nothing is
    // saved here.
    runLevelsFinished = 0;
    runCollectedStars = 0;
}

void PlayerStats::OnDiamondCountChanged(std::int32_t, std::int32_t change) {
    // The change is added with its sign. From 0, a change of +5 and then -2 leaves a run count of
    // 3, while the best run stays at 5.
    runCollectedStars = WrappingAdd(runCollectedStars, change);
    sessionCollectedStars = WrappingAdd(sessionCollectedStars, change);
    overallCollectedStars = WrappingAdd(overallCollectedStars, change);
    // The session count itself is not saved; this copy is, so the number can still be read after
    // the next start.
    lastSessionCollectedStars = sessionCollectedStars;
    if (runCollectedStars > maxRunCollectedStars) maxRunCollectedStars = runCollectedStars;
}

void PlayerStats::OnWin() {
    runLevelsFinished = WrappingAdd(runLevelsFinished, 1);
    lastSessionMaxLevelsFinished = runLevelsFinished;
    // Compared after the increment, so the win just counted can set the record: with a best of 4,
    // the fifth win of a run makes it 5.
    if (runLevelsFinished > maxLevelsFinished) maxLevelsFinished = runLevelsFinished;
    // Comes last so that the file includes this win.
    Save();
}

void PlayerStats::Save() const { SaveOrReport(Filename); }

} // namespace Kestro::Skyrondel

namespace SaveFiles = Kestro::Skyrondel::Utility::Serialization;
using Kestro::Skyrondel::PlayerStats;

ENGINE_REFLECT(PlayerStats, "Kestro.Skyrondel.PlayerStats", Engine::ModuleNames::Game) {
    // The counters are read-only to everyone else; the file's reader sets them through here.
    auto setter = [](std::int32_t PlayerStats::*counter) {
        // Captures the pointer to member, so one helper makes the setters of all five saved
        // counters.
        return [counter](PlayerStats& stats, std::int32_t value) { stats.*counter = value; };
    };
    // The run and session counts are ignored by the file and have no setter. The saved ones are
    // marked as required, so another counter added with the same mark would be missing from files
    // already written.
    type.Base<SaveFiles::SaveData>()
        .ClassAttribute<SaveFiles::KeyAttribute>(SaveFiles::FromSetting{"PlayerStatsKey"})
        .ClassAttribute<SaveFiles::IvAttribute>(SaveFiles::FromSetting{"PlayerStatsIv"})
        .ClassAttribute<SaveFiles::FilenameAttribute>(PlayerStats::Filename)
        .Property("RunLevelsFinished", &PlayerStats::RunLevelsFinished).With<SaveFiles::JsonIgnoreAttribute>()
        .Property("RunCollectedStars", &PlayerStats::RunCollectedStars).With<SaveFiles::JsonIgnoreAttribute>()
        .Property("SessionCollectedStars", &PlayerStats::SessionCollectedStars).With<SaveFiles::JsonIgnoreAttribute>()
        .Property("OverallCollectedStars", &PlayerStats::OverallCollectedStars, setter(&PlayerStats::overallCollectedStars))
        .With<SaveFiles::JsonPropertyAttribute>(true)
        .Property("MaxLevelsFinished", &PlayerStats::MaxLevelsFinished, setter(&PlayerStats::maxLevelsFinished))
        .With<SaveFiles::JsonPropertyAttribute>(true)
        .Property("MaxRunCollectedStars", &PlayerStats::MaxRunCollectedStars, setter(&PlayerStats::maxRunCollectedStars))
        .With<SaveFiles::JsonPropertyAttribute>(true)
        .Property("LastSessionMaxLevelsFinished", &PlayerStats::LastSessionMaxLevelsFinished,
                  setter(&PlayerStats::lastSessionMaxLevelsFinished))
        .With<SaveFiles::JsonPropertyAttribute>(true)
        .Property("LastSessionCollectedStars", &PlayerStats::LastSessionCollectedStars,
                  setter(&PlayerStats::lastSessionCollectedStars))
        .With<SaveFiles::JsonPropertyAttribute>(true);
}
