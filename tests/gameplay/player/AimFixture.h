/*
 * Builds the few objects an aiming test needs and passes directions to the predictor. SetUp sets
 * the multipliers first, then makes the ball, then the predictor, and steps one frame before it
 * moves the ball to the origin. It builds no walls: a test adds its own with Wall and then calls
 * Plot. Walls and ball sit on different layers, and the predictor's mask holds only the walls'
 * layer.
 */
#pragma once
// A main ball resting at the origin of a small walled field, with the path predictor, its
// two markers and its line segments, for the aiming and prediction tests.
#include "BallFixture.h"
#include "config/variables/ConfigVariable.h"
#include "config/variables/ConfigVariableContainer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "gameplay/player/LineConnector.h"
#include "gameplay/player/Player.h"
#include "gameplay/player/PlayerPathPrediction.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace AimTesting {

using Kestro::Skyrondel::PlayerManagement::Bounce;
using Kestro::Skyrondel::PlayerManagement::LineConnector;
using Kestro::Skyrondel::PlayerManagement::Player;
using Kestro::Skyrondel::PlayerManagement::PlayerPathPrediction;
using Kestro::Skyrondel::Utility::ConfigInstructions::ConfigHelpers::ConfigVariable;

// Layers are bit positions, not masks: 1 << 8 gives 256 for the field, while the ball's bit would
// be 512 and so is not part of that mask.
inline constexpr int FieldLayer = 8;
inline constexpr int BallLayer = 9;
// Has to equal the collider radius written in BallTemplate, because the ball is built from that
// text and not from this constant.
inline constexpr float BallRadius = 0.2f;

inline Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
    auto* object = Engine::GameObject::Create(name, Engine::GameObject::TransformKind::Rect);
    object->SetParent(parent, false);
    return object;
}

// A static box of the field, centred at the point.
inline Engine::BoxCollider2D* Wall(const std::string& name, Engine::Vector2 centre, Engine::Vector2 size, bool trigger = false) {
    auto* object = Engine::GameObject::Create(name);
    object->SetLayer(FieldLayer);
    object->GetTransform().SetPosition({centre.x, centre.y, 0});
    auto* box = object->AddComponent<Engine::BoxCollider2D>();
    box->SetSize(size);
    box->SetTrigger(trigger);
    return box;
}

class AimTest : public ::testing::Test {
protected:
    void SetUp() override {
        skinScale = ConfigVariable::Create("skin_scale_multiplier", "", "1.0");
        auto& config = *BallTesting::ConfigMapping::Instance();
        config.SetSkinScaleMultiplier(1);
        config.SetMovementMultiplier(1);
        ball = MakeBall();
        prediction = MakePrediction();
        // Its first frame puts the ball at its rest point in field units; these tests have no
        // field, so it goes back to the origin.
        TestSupport::StepFrames(1);
        ball->GetTransform().SetPosition({0, 0, 0});
    }

    // The numbered ball's own template with the main ball's component.
    Player* MakeBall() {
        // Works on a copy, so the shared text still describes a BasePlayer for the other tests.
        // The searched name must occur in it: if find came back empty-handed, replace would throw
        // std::out_of_range.
        std::string description = BallTesting::BallTemplate;
        const std::string base = "PlayerManagement.BasePlayer";
        description.replace(description.find(base), base.size(), "PlayerManagement.Player");
        ballTemplate = Engine::Template::FromText(description, "MainBall.json");
        auto* object = Engine::Instantiate(*ballTemplate);
        object->SetLayer(BallLayer);
        auto* made = object->GetComponent<Player>();
        picture = made->Image();
        return made;
    }

    // The object stays inactive while its parts are put together, so the predictor becomes active
    // only once both markers, the layer mask and the segment template are in place.
    PlayerPathPrediction* MakePrediction() {
        segment = Engine::Template::FromText(
            R"({"name": "Segment", "components": [{"type": "Engine.LineRenderer",
                "fields": {"startColor": {"r": 1, "g": 1, "b": 1, "a": 0.5}}}]})",
            "segment");
        auto* object = Engine::GameObject::Create("Prediction");
        object->SetActive(false);
        for (const char* name : {"Marker1", "Marker2"}) {
            auto* marker = Child(object, name);
            Child(marker, "Picture")->AddComponent<Engine::Image>();
            marker->AddComponent<LineConnector>();
        }
        auto* made = object->AddComponent<PlayerPathPrediction>();
        made->layers = 1 << FieldLayer;
        // The predictor gets a raw pointer, so the segment member has to keep the template alive
        // for as long as the predictor may use it.
        made->lineSegmentTemplate = segment.get();
        object->SetActive(true);
        return made;
    }

    // Passes the predictor's reference on without copying; a test that compares two plots should
    // copy the first before asking for the second.
    const std::vector<Bounce>& Plot(Engine::Vector2 direction) { return prediction->Plot(*ball, direction); }

    std::shared_ptr<ConfigVariable> skinScale;
    std::shared_ptr<Engine::Template> segment;
    std::shared_ptr<Engine::Template> ballTemplate;
    Player* ball = nullptr;
    Engine::Image* picture = nullptr;
    PlayerPathPrediction* prediction = nullptr;
};

} // namespace AimTesting
