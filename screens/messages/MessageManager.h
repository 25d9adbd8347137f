#pragma once
// Praises a good shot: collects the statistics of the current flight (from the main ball's
// launch until every ball has landed), turns them into points at the turn end and at the
// win, and shows the praise message whose threshold the points reach. Also shows the
// multiplier message of the win-streak celebration. The messages are the MessageAnimators
// under the manager: the four praise messages first, the multiplier message last.
#include "config/levels/LevelData.h"
#include "engine/base/Event.h"
#include "framework/singletons/SingletonBehaviour.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Kestro::Skyrondel::Elements {
class Element;
}
namespace Kestro::Skyrondel::PlayerManagement {
class BasePlayer;
}

namespace Kestro::Skyrondel::UI::Messages {

class MessageAnimator;

class MessageManager : public Utility::Singletons::SingletonBehaviour<MessageManager> {
public:
    static constexpr float UNIT2METER = 0.025f;
    static constexpr float DISTANCE_SCALE = 74.000015f;
    static constexpr std::array<std::int32_t, 4> MESSAGE_THRESHHOLDS{4, 8, 12, 15};

    struct FlightStats {
        float coveredDistance = 0; // canvas units
        std::int32_t destroyedElements = 0;
        std::int32_t collectedDiamonds = 0;
        bool reachedMaxSpeed = false;
        std::int32_t receivedPowerups = 0;
    };
    struct Evaluation {
        std::int32_t points = 0;
        int message = 0; // 0: none, else 1 to 4
        std::string text; // the log entry, one line per rule
    };
    // The points of a flight and the message they reach; a level of no elements shares 0.
    static Evaluation Evaluate(const FlightStats& stats, std::int32_t levelElementCount);

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    // Scores the flight and shows the message reached; nothing when nothing was destroyed.
    void ShowMessage();
    void ResetStats();
    // The multiplier message with `factor` diamond glyphs.
    void ShowMultiplier(std::int32_t factor);
    void GameManagerOnLevelDecided(const SkyRondelEditor::Serialization::LevelData& level);

    const FlightStats& Stats() const { return stats; }
    std::int32_t LevelElementCount() const { return levelElementCount; }
    std::vector<MessageAnimator*> Messages() const;

    // Set in the scene.
    bool enableLogEvaluation = false;

private:
    void OnElementDestroyed(Elements::Element& element, PlayerManagement::BasePlayer& ball);
    void OnDiamondElementDestroyed(Elements::Element& element);
    void OnPowerupReceived();

    FlightStats stats;
    std::int32_t levelElementCount = 0;
    std::int32_t maxSpeedMark = 0; // the max-speed counter at the last reset
    std::vector<Engine::Ref<MessageAnimator>> messages;
};

} // namespace Kestro::Skyrondel::UI::Messages
