/*
 * Gathers statistics through event handlers and FixedUpdate, scores them and displays one of the
 * child messages. Awake must run first, as it fills `messages` and registers the handlers.
 * ShowMessage passes the shared `stats` to Evaluate and uses the result as a position in
 * `messages`. ResetStats starts a new count at a launch, when a level is decided and after a score
 * that reached a message. ShowMultiplier works apart from the statistics.
 */
#include "screens/messages/MessageManager.h"

#include "config/variables/ConfigMapping.h"
#include "engine/base/Console.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "framework/events/IterativeEvent.h"
#include "gameplay/GameManager.h"
#include "gameplay/TurnManager.h"
#include "gameplay/elements/Element.h"
#include "gameplay/elements/ElementBonusstarManager.h"
#include "gameplay/player/BasePlayer.h"
#include "gameplay/player/Player.h"
#include "gameplay/powerups/PowerupManager.h"
#include "screens/messages/MessageAnimator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

using Kestro::Skyrondel::UI::Messages::MessageManager;

ENGINE_REFLECT(MessageManager, "Kestro.Skyrondel.UI.Messages.MessageManager", Engine::ModuleNames::Game) {
    type.Base<Kestro::Skyrondel::Utility::Singletons::SingletonBehaviour<MessageManager>>()
        .Field("enableLogEvaluation", &MessageManager::enableLogEvaluation);
}

namespace Kestro::Skyrondel::UI::Messages {

namespace {
using Kestro::Skyrondel::Utility::ConfigInstruction::ConfigHelpers::ConfigMapping;

// A running counter, so its value alone says nothing about one flight; it is compared with
// `maxSpeedMark`, taken at the last reset.
std::int32_t MaxSpeedCount() { return ConfigMapping::Instance()->ReachedMaxSpeed(); }
} // namespace

// Works from its arguments alone, adding up the points and a log line for each rule that applies.
// Half of the elements (5), 122 metres (2) and one diamond (2) make 9 points, which reaches
// message 2.
MessageManager::Evaluation MessageManager::Evaluate(const FlightStats& stats, std::int32_t levelElementCount) {
    Evaluation result;
    const float share =
        levelElementCount > 0 ? static_cast<float>(stats.destroyedElements) / static_cast<float>(levelElementCount) : 0.0f;
    // The highest step reached counts alone, so a share of 0.8 gives 10 points, not 10 + 5 + 2.
    const std::int32_t sharePoints = share >= 0.75f ? 10 : share >= 0.5f ? 5 : share >= 0.25f ? 2 : 0;
    result.points += sharePoints;
    result.text += fmt::format("destroy {:.2f} % => {} points", static_cast<double>(share) * 100, sharePoints);

    // Whole metres are counted, with one point per full 50 and at most 3. A distance of 4900 gives
    // 122 metres and 2 points. The clamp runs on 64 bits, before the value is narrowed.
    const auto metres = static_cast<std::int64_t>(std::floor(stats.coveredDistance * UNIT2METER));
    const auto distancePoints = static_cast<std::int32_t>(std::clamp<std::int64_t>(metres / 50, 0, 3));
    result.points += distancePoints;
    result.text += fmt::format("\ndistance {} => {} points", metres, distancePoints);

    if (stats.collectedDiamonds > 0) {
        result.points += 2 * stats.collectedDiamonds;
        result.text += fmt::format("\ndiamonds {} => {} points", stats.collectedDiamonds, 2 * stats.collectedDiamonds);
    }
    if (stats.receivedPowerups > 0) {
        result.points += 3 * stats.receivedPowerups;
        result.text += fmt::format("\n{} powerups => {} points", stats.receivedPowerups, 3 * stats.receivedPowerups);
    }
    if (stats.reachedMaxSpeed) {
        result.points += 3;
        result.text += "\nmax speed => 3 points";
    }
    // Counting the thresholds reached gives the message number directly because they are in
    // ascending order: 3 points give 0, 4 give 1 and 15 or more give 4.
    result.message = static_cast<int>(std::count_if(MESSAGE_THRESHHOLDS.begin(), MESSAGE_THRESHHOLDS.end(),
                                                    [&](std::int32_t threshold) { return threshold <= result.points; }));
    result.text += fmt::format("\n{} points => message {}", result.points, result.message);
    return result;
}

void MessageManager::Awake() {
    SingletonBehaviour::Awake();
    // Hidden children are included. The order in which they are found is the order of the message
    // numbers, so moving them in the scene changes which message a score shows.
    for (MessageAnimator* message : GetComponentsInChildren<MessageAnimator>(true)) {
        message->Initialize(); // hidden messages would not run it themselves
        messages.emplace_back(message);
    }
    TurnManager::Register(ENGINE_BIND(this, MessageManager, ShowMessage), TurnManager::Require::Landed);
    // The win handler is added to those already there, not put in their place.
    GameManager::OnWin = GameManager::OnWin + Extensions::Delegate(ENGINE_BIND(this, MessageManager, ShowMessage));
    Listen(PlayerManagement::Player::OnPlayerLaunched, ENGINE_BIND(this, MessageManager, ResetStats));
    Listen(GameManager::OnLevelDecided, ENGINE_BIND(this, MessageManager, GameManagerOnLevelDecided));
    Listen(Powerups::PowerupManager::OnPowerupReceived, ENGINE_BIND(this, MessageManager, OnPowerupReceived));
    Listen(Elements::Element::OnElementDestroyedByPlayer, ENGINE_BIND(this, MessageManager, OnElementDestroyed));
    Listen(Elements::ElementBonusstarManager::OnDiamondElementDestroyed, ENGINE_BIND(this, MessageManager, OnDiamondElementDestroyed));
    // Takes the starting mark so that top speeds counted before this point are not credited to the
    // first flight.
    maxSpeedMark = MaxSpeedCount();
}

// Takes back the two registrations that Awake made without Listen. Both name the same object and
// method as in Awake, which is how the handler to remove is found.
void MessageManager::OnDestroy() {
    TurnManager::Unregister(ENGINE_BIND(this, MessageManager, ShowMessage));
    GameManager::OnWin = GameManager::OnWin - Extensions::Delegate(ENGINE_BIND(this, MessageManager, ShowMessage));
}

void MessageManager::FixedUpdate() {
    for (const auto& ball : PlayerManagement::BasePlayer::PlayerInstances()) {
        PlayerManagement::BasePlayer* player = ball.Get();
        if (!player || player->IsGrounded()) continue;
        const Engine::Rigidbody2D* body = player->Rigidbody();
        if (!body) continue;
        // Adds speed times step length, so the path flown counts and not the distance from the
        // start. Every ball in the air adds its share: a speed of 10 with a step of 0.02 adds
        // about 14.8.
        stats.coveredDistance += body->Velocity().Magnitude() * DISTANCE_SCALE * Engine::Time::FixedDeltaTime();
    }
}

// Called both at the turn end and at a win. A shown message resets the statistics, so a second
// call for the same flight finds no destroyed elements and returns at once.
void MessageManager::ShowMessage() {
    if (stats.destroyedElements == 0) return;
    if (MaxSpeedCount() > maxSpeedMark) stats.reachedMaxSpeed = true;
    const Evaluation evaluation = Evaluate(stats, levelElementCount);
    if (enableLogEvaluation) Engine::Console::Report(Engine::ConsoleSeverity::Info, evaluation.text, this);
    // Leaving here keeps the statistics as they are until the next reset, and keeps 0 from
    // wrapping around in the subtraction below.
    if (evaluation.message == 0) return;
    const auto index = static_cast<std::size_t>(evaluation.message - 1);
    // With fewer messages in the scene than thresholds a high score shows nothing, but the
    // statistics are still reset.
    if (index < messages.size())
        if (MessageAnimator* message = messages[index].Get()) message->Display();
    ResetStats();
}

void MessageManager::ResetStats() {
    // Both are reset together: an old mark would credit the new flight with a top speed from the
    // last one.
    stats = FlightStats{};
    maxSpeedMark = MaxSpeedCount();
}

void MessageManager::ShowMultiplier(std::int32_t factor) {
    if (messages.empty()) return;
    MessageAnimator* message = messages.back().Get();
    if (!message) return;
    // The object is activated before SetText so that new letters are created under an active
    // parent.
    message->GetGameObject()->SetActive(true);
    std::string text;
    // FindParts keeps each tag whole, so a factor of 3 gives three letters. A factor of 0 or less
    // gives an empty text.
    for (std::int32_t i = 0; i < factor; ++i) text += "<sprite=0>";
    message->SetText(text);
    message->Display();
}

void MessageManager::GameManagerOnLevelDecided(const SkyRondelEditor::Serialization::LevelData& level) {
    // This count is the divisor for the share of destroyed elements. It stays fixed for the level,
    // while the destroyed count starts again with each flight.
    levelElementCount = static_cast<std::int32_t>(level.Elements.size());
    ResetStats();
}

std::vector<MessageAnimator*> MessageManager::Messages() const {
    std::vector<MessageAnimator*> result;
    // Destroyed messages stay in the list as null, so each position still matches its message
    // number.
    for (const auto& message : messages) result.push_back(message.Get());
    return result;
}

// The ball is ignored, so hits by every ball count towards the same flight.
void MessageManager::OnElementDestroyed(Elements::Element&, PlayerManagement::BasePlayer&) { ++stats.destroyedElements; }

void MessageManager::OnDiamondElementDestroyed(Elements::Element&) { ++stats.collectedDiamonds; }

void MessageManager::OnPowerupReceived() { ++stats.receivedPowerups; }

} // namespace Kestro::Skyrondel::UI::Messages
