#pragma once
// The player's wins and diamonds per run (the levels since the last give-up), per session
// and over all time, with the best run; saved in the file "scs". Only the object in
// Instance listens to the game's events: it is subscribed when it takes the slot and
// unsubscribed when Reset replaces it, so an object made while reading a damaged file, or a
// replaced one, never counts or writes.
#include "core/serialization/SaveData.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/base/Event.h"

#include <cstdint>

namespace Kestro::Skyrondel {

class PlayerStats : public Utility::Serialization::SaveData {
    ENGINE_REFLECTION_ACCESS(PlayerStats);

public:
    static constexpr const char* Filename = "scs";

    PlayerStats() = default;
    PlayerStats(const PlayerStats&) = delete;
    PlayerStats& operator=(const PlayerStats&) = delete;
    ~PlayerStats() override;

    // Loaded from "scs" on first use; an unreadable file gives fresh statistics.
    static PlayerStats& Instance();
    // Run once after the first scene has loaded, so the subscriptions exist before play.
    static void Preload();
    // Deletes "scs" and makes fresh statistics the Instance (not written).
    static void Reset();

    std::int32_t RunLevelsFinished() const { return runLevelsFinished; }
    std::int32_t RunCollectedStars() const { return runCollectedStars; }
    std::int32_t SessionCollectedStars() const { return sessionCollectedStars; }
    std::int32_t OverallCollectedStars() const { return overallCollectedStars; }
    std::int32_t MaxLevelsFinished() const { return maxLevelsFinished; }
    std::int32_t MaxRunCollectedStars() const { return maxRunCollectedStars; }
    std::int32_t LastSessionMaxLevelsFinished() const { return lastSessionMaxLevelsFinished; }
    std::int32_t LastSessionCollectedStars() const { return lastSessionCollectedStars; }

private:
    void OnGiveUp();
    void OnDiamondCountChanged(std::int32_t value, std::int32_t change);
    void OnWin();
    void Save() const;

    void Subscribe();
    void Unsubscribe();

    // Only in memory: they start at 0 every run of the application.
    std::int32_t runLevelsFinished = 0;
    std::int32_t runCollectedStars = 0;
    std::int32_t sessionCollectedStars = 0;
    // Saved, and required in the file.
    std::int32_t overallCollectedStars = 0;
    std::int32_t maxLevelsFinished = 0;
    std::int32_t maxRunCollectedStars = 0;
    std::int32_t lastSessionMaxLevelsFinished = 0;
    std::int32_t lastSessionCollectedStars = 0;

    bool subscribed = false;
    Engine::Subscriptions subscriptions;
};

} // namespace Kestro::Skyrondel
