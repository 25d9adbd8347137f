/*
 * Gives the element tests a scene in which they can build elements, hit them with balls and step
 * time by hand. Set-up goes from the outside in, as later parts refer to earlier ones: data
 * directory, palette, camera, managers, canvas, field and factory. A test then takes elements from
 * the pool with Make, and Ball and Hit deliver a collision without the physics simulation.
 * Elements come out under the field, so their positions are in canvas units, 100 to a world unit.
 */
#pragma once
// A play field as the game scene has it: the main camera, the field canvas drawn in front
// of it at 0.01 world unit per canvas unit, the field's parent area and the field with its
// level generator and element factory over the game's own element templates. A game
// manager decides the mode; the wallet lives in a fresh data directory.
#include "config/variables/ConfigMapping.h"
#include "engine/assets/Resources.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "gameplay/DifficultyManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/elements/Element.h"
#include "gameplay/elements/ElementContainer.h"
#include "gameplay/levels/LevelGenerator.h"
#include "gameplay/levels/factory/ElementFactory.h"
#include "gameplay/levels/factory/ElementPool.h"
#include "gameplay/palettes/ColorGroup.h"
#include "gameplay/player/BasePlayer.h"
#include "platform/DataDirectory.h"
#include "support/EngineFixture.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace FieldTesting {

using Kestro::Skyrondel::DifficultyManager;
using Kestro::Skyrondel::GameManager;
using Kestro::Skyrondel::Elements::Element;
using Kestro::Skyrondel::Elements::ElementContainer;
using Kestro::Skyrondel::Elements::LevelGenerator;
using Kestro::Skyrondel::Elements::Factory::ElementFactory;
using Kestro::Skyrondel::Elements::Factory::ElementPool;
using Kestro::Skyrondel::PlayerManagement::BasePlayer;
using Mapping = Kestro::Skyrondel::Utility::ConfigInstruction::ConfigHelpers::ConfigMapping;
using ElementData = Kestro::SkyRondelEditor::Serialization::ElementData;

// The position is in canvas units relative to the field. Colour, diamond and movement keep their
// defaults; a test that needs them sets them on the result before calling Make.
inline ElementData Record(float x, float y, int number = 5, int shape = 0) {
    ElementData record;
    record.SetLocalPos({x, y});
    record.Scale = {1, 1};
    record.TrueNumber = number;
    record.ShapeId = shape;
    return record;
}

// Anchors at the parent's corners with no extra size make the rectangle fill its parent. The
// object must have been created with the Rect kind, or the cast throws std::bad_cast. A null
// parent leaves the object where it is in the hierarchy.
inline Engine::RectTransform& Stretched(Engine::GameObject& object, Engine::GameObject* parent) {
    auto& rect = dynamic_cast<Engine::RectTransform&>(object.GetTransform());
    if (parent) object.SetParent(parent, false);
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    return rect;
}

class FieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first, so that nothing created below can read or write files outside the temporary
        // directory.
        Platform::DataDirectory::SetCommandLineOption(data.Path().string());
        // Seven equal colours, for the colour numbers 0 to 6. A test that has to tell one entry
        // from the others recolours it.
        palette = std::make_shared<Kestro::Skyrondel::ColorGroup>(
            0, Engine::Color::White(), Engine::Color::Black(),
            std::vector<Engine::Color>(7, Engine::Color(0.9f, 0.5f, 0.2f, 1)));
        palette->BecomeActive();
        auto* cameraObject = Engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->GetTransform().SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<Engine::Camera>();
        // Half the height of the view: it reaches from y -4.8 to 4.8 with the camera at y 0.
        camera->orthographicSize = 4.8f;

        auto* managers = Engine::GameObject::Create("GameManager");
        manager = managers->AddComponent<GameManager>();
        managers->AddComponent<DifficultyManager>();
        manager->SetEnabled(false); // no level of its own: the tests build what they need

        // Created as Rect, like the area and the field below, since Stretched needs a
        // RectTransform.
        auto* canvasObject = Engine::GameObject::Create("GameCanvas", Engine::GameObject::TransformKind::Rect);
        auto* canvas = canvasObject->AddComponent<Engine::Canvas>();
        canvas->renderMode = Engine::RenderMode::ScreenSpaceCamera;
        canvas->worldCamera = camera;
        // With the camera at z -10 this puts the canvas plane at world z 0, so elements and balls
        // can share plain x and y positions.
        canvas->planeDistance = 10;
        area = Engine::GameObject::Create("FieldArea", Engine::GameObject::TransformKind::Rect);
        Stretched(*area, canvasObject);
        auto* fieldObject = Engine::GameObject::Create("ElementContainer", Engine::GameObject::TransformKind::Rect);
        Stretched(*fieldObject, area);
        field = fieldObject->AddComponent<ElementContainer>();
        fieldObject->AddComponent<LevelGenerator>();
        factory = fieldObject->AddComponent<ElementFactory>();
        factory->elementContainer = &fieldObject->GetTransform();
        // Loads Elements/Element0 to Elements/Element4 in order, so a template's index equals the
        // number in its name.
        for (int shape = 0; shape < 5; ++shape)
            factory->elementTemplates.emplace_back(Engine::Resources::Load<Engine::Template>("Elements/Element" + std::to_string(shape)));
        // Lays the canvas out over the screen, so that canvas and world units relate.
        TestSupport::StepFrames(1);
        // Raised after the layout frame, so that frame's 1/16 s does not shift the movements that
        // follow the level clock.
        GameManager::OnLevelStart.Raise(); // the level clock starts at 0
    }
    // The directory setting is static and would outlast the test. It is reset here, while the
    // temporary directory still exists, as the members are destroyed after TearDown.
    void TearDown() override { Platform::DataDirectory::Reset(); }

    // Takes the record by value, so the caller's copy stays as it was. The element may be one used
    // earlier in the same test.
    Element& Make(ElementData record) { return *ElementPool::Instance().GetElement(record); }

    // By default the ball lies 2 world units below the field's origin, so an element there is hit
    // from below. The collider is what Hit uses to identify the ball.
    BasePlayer& Ball(int number, Engine::Vector3 position = {0, -2, 0}) {
        auto* object = Engine::GameObject::Create("Ball");
        object->GetTransform().SetPosition(position);
        object->AddComponent<Engine::CircleCollider2D>();
        auto* ball = object->AddComponent<BasePlayer>();
        ball->SetLevel(number);
        return *ball;
    }

    // Calls the element's handler directly with a contact that has just its collider filled in. No
    // frame passes, so two calls in a row are two hits in one frame.
    static void Hit(Element& element, BasePlayer& ball) {
        Engine::Collision2D contact;
        contact.collider = ball.GetComponent<Engine::Collider2D>();
        element.OnCollisionEnter2D(contact);
    }

    // Declared first and therefore destroyed last, after the palette.
    TestSupport::TemporaryDirectory data;
    std::shared_ptr<Kestro::Skyrondel::ColorGroup> palette;
    // Plain pointers into the scene, filled by SetUp; the fixture does not delete what they point
    // to.
    Engine::Camera* camera = nullptr;
    GameManager* manager = nullptr;
    Engine::GameObject* area = nullptr;
    ElementContainer* field = nullptr;
    ElementFactory* factory = nullptr;
};

} // namespace FieldTesting
