/*
 * Checks physics set up from JSON descriptions at two levels. One test builds a small object tree
 * from an inline description and reads the values back through the live components. The other
 * walks the JSON files under the assets folder and inspects their rigidbody entries as plain data,
 * without creating an object.
 */
#include "engine/assets/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>

namespace {

TEST(PhysicsScene, ADescriptionDeclaresBodiesCollidersAndGravity) {
    auto description = Engine::Template::FromText(R"({"name": "Field", "components": [
        {"type": "Engine.PhysicsSettings2D", "fields": {"gravity": {"x": 0, "y": -4}}}], "children": [
        {"name": "Element", "components": [
            {"type": "Engine.Rigidbody2D", "fields": {"bodyType": "Kinematic", "gravityScale": 0}},
            {"type": "Engine.BoxCollider2D", "fields": {"size": {"x": 2, "y": 1}, "offset": {"x": 0, "y": 0.5}}}]},
        {"name": "Ball", "components": [
            {"type": "Engine.Rigidbody2D", "fields": {"gravityScale": 0, "freezeRotation": true, "sleepingAllowed": false}},
            {"type": "Engine.CircleCollider2D", "fields": {"radius": 0.2, "friction": 0, "bounciness": 1,
                "bounceThreshold": 0}}]},
        {"name": "Strip", "components": [{"type": "Engine.BoxCollider2D", "fields": {"isTrigger": true}}]}]})",
                                                   "field");
    auto* field = Engine::Instantiate(*description);
    // Gravity is read from the global Physics2D state, so instantiating the root's settings
    // component is enough to apply it.
    EXPECT_EQ(Engine::Physics2D::Gravity(), (Engine::Vector2{0, -4}));
    auto* element = field->FindChild("Element");
    EXPECT_EQ(element->GetComponent<Engine::Rigidbody2D>()->BodyType(), Engine::RigidbodyType2D::Kinematic);
    auto* box = element->GetComponent<Engine::BoxCollider2D>();
    EXPECT_EQ(box->Size(), (Engine::Vector2{2, 1}));
    EXPECT_TRUE(box->IsLive());
    EXPECT_EQ(box->AttachedRigidbody(), element->GetComponent<Engine::Rigidbody2D>());
    auto* ball = field->FindChild("Ball");
    EXPECT_FALSE(ball->GetComponent<Engine::Rigidbody2D>()->SleepingAllowed());
    EXPECT_EQ(ball->GetComponent<Engine::CircleCollider2D>()->Bounciness(), 1);
    // Strip has no rigidbody and neither does its parent, so its collider has no body to report.
    auto* strip = field->FindChild("Strip")->GetComponent<Engine::BoxCollider2D>();
    EXPECT_TRUE(strip->IsTrigger());
    EXPECT_EQ(strip->AttachedRigidbody(), nullptr); // static in the world
}

// Balls, elements, pickups and sensors must not fall: every body in the built-in
// descriptions says gravity scale 0, unless it is listed here as meant to fall.
TEST(PhysicsScene, EveryBuiltInBodyOutsideTheFallingListHasGravityScaleZero) {
    // Names are compared exactly, and an entry exempts objects of that name in whichever file they
    // appear.
    const std::vector<std::string> meantToFall = {"Padlock"};
    std::function<void(const nlohmann::json&, const std::string&)> check = [&](const nlohmann::json& object,
                                                                               const std::string& file) {
        // Absent lists read as empty, which ends the recursion at the leaves. An absent
        // gravityScale counts as 1.0 and fails, so a body has to spell out its 0.
        for (const auto& component : object.value("components", nlohmann::json::array()))
            if (component.value("type", "") == "Engine.Rigidbody2D" &&
                std::find(meantToFall.begin(), meantToFall.end(), object.value("name", "")) == meantToFall.end())
                EXPECT_EQ(component.value("fields", nlohmann::json::object()).value("gravityScale", 1.0), 0)
                    << file << ": " << object.value("name", "");
        for (const auto& child : object.value("children", nlohmann::json::array())) check(child, file);
        // A document can also hold its top objects in an "objects" list; they go through the same
        // check.
        for (const auto& root : object.value("objects", nlohmann::json::array())) check(root, file);
    };
    // Other tests write and remove scratch folders under the assets while this one walks them.
    std::error_code walkError;
    // Passing the error code makes both the opening and each step end the walk instead of throwing
    // when a folder vanishes.
    for (std::filesystem::recursive_directory_iterator it(Engine::Resources::AssetsDirectory(), walkError), end;
         !walkError && it != end; it.increment(walkError)) {
        const auto& entry = *it;
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // With exceptions turned off, text that does not parse gives a discarded value. That is
        // not an object, so a half-written file is passed over.
        const auto document = nlohmann::json::parse(in, nullptr, false);
        if (document.is_object()) check(document, entry.path().string());
    }
}

} // namespace
