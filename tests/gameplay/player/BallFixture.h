#pragma once
// A numbered ball as the scene builds one (all components present before any wakes), with
// the shot values the tests use, walls and floors to meet, and contacts handed to the
// ball's handlers in the order the physics delivers them.
#include "config/variables/ConfigMapping.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "gameplay/Floor.h"
#include "gameplay/player/BasePlayer.h"
#include "gameplay/player/PlayerBounceCorrection.h"
#include "gameplay/player/PlayerSpeedLevel.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace BallTesting {

using Kestro::Skyrondel::Floor;
using Kestro::Skyrondel::PlayerManagement::BasePlayer;
using Kestro::Skyrondel::PlayerManagement::PlayerBounceCorrection;
using Kestro::Skyrondel::PlayerManagement::PlayerSpeedLevel;
using Kestro::Skyrondel::Utility::ConfigInstruction::ConfigHelpers::ConfigMapping;

inline const char* BallTemplate = R"({"name": "Ball", "components": [
    {"type": "Engine.Rigidbody2D", "fields": {"gravityScale": 0, "freezeRotation": true, "sleepingAllowed": false}},
    {"type": "Engine.CircleCollider2D", "fields": {"radius": 0.2, "friction": 0, "bounciness": 1, "bounceThreshold": 0}},
    {"type": "Engine.AudioSource"},
    {"type": "Kestro.Skyrondel.PlayerManagement.BasePlayer", "fields": {"deformScale": 1}},
    {"type": "Kestro.Skyrondel.PlayerManagement.PlayerBounceCorrection",
     "fields": {"baseVelocity": 10, "maxVelocity": 20, "bounceVelocityIncreaseFactor": 1.1}},
    {"type": "Kestro.Skyrondel.PlayerManagement.PlayerSpeedLevel", "fields": {"possibleLevels": 4}},
    {"type": "Kestro.Skyrondel.PlayerManagement.CrushDetection",
     "events": {"onCrush": [{"ref": "Ball", "method": "OnCrush"}]}},
    {"type": "Kestro.Skyrondel.PlayerManagement.DestructionRadius"}],
  "children": [
    {"name": "Image", "rectTransform": {"sizeDelta": [0.4, 0.4]}, "components": [{"type": "Engine.Image"}]},
    {"name": "Number", "rectTransform": {"sizeDelta": [0.4, 0.4]}, "components": [{"type": "Engine.Text"}]}]})";

// A ball of the given kind ("PlayerManagement.Player", ...) as the game scene holds it, in
// field units: the ball's radius is 20 like the scene's.
inline std::shared_ptr<Engine::Template> FieldBallTemplate(const std::string& kind) {
    std::string description = BallTemplate;
    const std::string base = "PlayerManagement.BasePlayer";
    description.replace(description.find(base), base.size(), kind);
    description.replace(description.find("\"radius\": 0.2"), 13, "\"radius\": 20");
    return Engine::Template::FromText(description, kind + ".json");
}

inline std::shared_ptr<Engine::Template> MainBallTemplate() { return FieldBallTemplate("PlayerManagement.Player"); }

// The shot values the tests use.
inline void UseShotValues() {
    auto& config = *ConfigMapping::Instance();
    config.SetMovementMultiplier(1);
    config.SetSkinScaleMultiplier(1);
    config.SetCollisionsWithGround(0);
}

inline BasePlayer& MakeBall(Engine::Vector2 at = {0, 0}) {
    static const auto ball = Engine::Template::FromText(BallTemplate, "Ball.json");
    Engine::GameObject* object = Engine::Instantiate(*ball);
    object->GetTransform().SetPosition({at.x, at.y, 0});
    return *object->GetComponent<BasePlayer>();
}

class BallTest : public ::testing::Test {
protected:
    void SetUp() override { UseShotValues(); }

    static ConfigMapping& config() { return *ConfigMapping::Instance(); }
    static BasePlayer& MakeBall(Engine::Vector2 at = {0, 0}) { return BallTesting::MakeBall(at); }
    static PlayerBounceCorrection& Correction(BasePlayer& ball) { return *ball.BounceCorrection(); }
    static Engine::Rigidbody2D& Body(BasePlayer& ball) { return *ball.Rigidbody(); }

    // A static box; tagged "Wall" unless told otherwise.
    Engine::BoxCollider2D& MakeWall(Engine::Vector2 at, Engine::Vector2 size, const std::string& tag = "Wall") {
        auto* object = Engine::GameObject::Create(tag);
        object->SetTag(tag);
        object->GetTransform().SetPosition({at.x, at.y, 0});
        auto* box = object->AddComponent<Engine::BoxCollider2D>();
        box->SetSize(size);
        return *box;
    }
    Engine::BoxCollider2D& MakeFloor(float top = -3) {
        Engine::BoxCollider2D& box = MakeWall({0, top - 0.5f}, {10, 1}, "Untagged");
        box.GetGameObject()->AddComponent<Floor>();
        return box;
    }

public:
    // The ball's contact handlers, as the physics calls them, for a contact with the collider.
    static void Touch(BasePlayer& ball, Engine::Collider2D& other, Engine::Vector2 point = {}) {
        Engine::Collision2D collision;
        collision.collider = &other;
        collision.otherCollider = ball.Collider();
        collision.contactCount = 1;
        collision.contacts[0] = {point, {0, 1}};
        for (const auto& component : ball.GetGameObject()->Components())
            if (auto* behaviour = dynamic_cast<Engine::Behaviour*>(component.get()))
                behaviour->OnCollisionEnter2D(collision);
    }
    // Contacts until the ball's count reaches the number.
    static void TouchUntil(BasePlayer& ball, Engine::Collider2D& other, int count) {
        while (Correction(ball).BounceCount() < count) Touch(ball, other);
    }

protected:
    TestSupport::LogCapture log;
};

} // namespace BallTesting
