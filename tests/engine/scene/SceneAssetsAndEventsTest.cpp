/*
 * Builds small object trees from inline JSON whose events list their listeners, then raises the
 * events and looks at what the listeners recorded. Two behaviours registered by reflection serve
 * as the ends of a binding: one owns an event, the other has methods found by object path and
 * method name. A wrong binding must stop the build with an error that names the event. The same
 * binding is tried on an engine toggle, and a clip field shows how an asset is looked up.
 */
#include "engine/audio/AudioSource.h"
#include "engine/base/Exceptions.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Toggle.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <vector>

namespace SceneEventTests {

struct Switch : Engine::Behaviour {
    Engine::Event<bool>& OnFlip() { return onFlip; }
    Engine::Event<bool> onFlip;
};

// Set takes the event's bool, Blink takes nothing and can be bound all the same, and Dim takes a
// float, which a bool event must refuse.
struct Lamp : Engine::Behaviour {
    std::vector<bool> heard;
    int plainCalls = 0;
    void Set(bool on) { heard.push_back(on); }
    void Blink() { ++plainCalls; }
    void Dim(float) {}
};

} // namespace SceneEventTests

// The event name registered here is the key used under "events" in the JSON, and the type name is
// the component's "type".
ENGINE_REFLECT(SceneEventTests::Switch, "Tests.Switch", Engine::ModuleNames::Engine) {
    type.Base<Engine::Behaviour>().InstanceEvent("onFlip", &SceneEventTests::Switch::OnFlip);
}

// Dim is registered like the others, so its refusal comes from its parameter and not from an
// unknown name.
ENGINE_REFLECT(SceneEventTests::Lamp, "Tests.Lamp", Engine::ModuleNames::Engine) {
    type.Base<Engine::Behaviour>()
        .Method("Set", &SceneEventTests::Lamp::Set)
        .Method("Blink", &SceneEventTests::Lamp::Blink)
        .Method("Dim", &SceneEventTests::Lamp::Dim);
}

namespace {
using SceneEventTests::Lamp;
using SceneEventTests::Switch;

// A switch object whose onFlip calls the listed methods of the lamp object.
Engine::GameObject* BuildSwitch(Engine::Scene& scene, const std::string& listeners) {
    // The listeners arrive as the text of a JSON array and are pasted in as they stand. Their
    // paths start at the root being built, hence Room/Lamp.
    auto description = nlohmann::json::parse(R"({"name": "Room", "children": [
        {"name": "Lamp", "components": [{"type": "Tests.Lamp"}]},
        {"name": "Switch", "components": [{"type": "Tests.Switch", "events": {"onFlip": )" + listeners + "}}]}]}");
    return Engine::SceneLoader::BuildObjectTree(description, scene, "Room.json");
}

// Returns the error text of a failed build, or "built" after a success, so that the caller's
// searches fail and print that word. Exceptions of other types pass through.
std::string FailureOf(Engine::Scene& scene, const std::string& listeners) {
    try {
        BuildSwitch(scene, listeners);
    } catch (const Engine::FormatException& error) {
        return error.what();
    }
    return "built";
}

TEST(SceneEvents, ListenersAreBoundByObjectPathAndMethodName) {
    Engine::Scene scene("Events");
    Engine::GameObject* room =
        BuildSwitch(scene, R"([{"ref": "Room/Lamp", "method": "Set"}, {"ref": "Room/Lamp", "method": "Blink"}])");
    auto* lamp = room->FindChild("Lamp")->GetComponent<Lamp>();
    auto* flip = room->FindChild("Switch")->GetComponent<Switch>();
    flip->onFlip.Raise(false);
    flip->onFlip.Raise(true);
    EXPECT_EQ(lamp->heard, (std::vector<bool>{false, true}));
    EXPECT_EQ(lamp->plainCalls, 2);

    // The raise after this has no expectation of its own; it must simply run without reaching the
    // destroyed lamp.
    Engine::Object::DestroyImmediate(lamp->GetGameObject());
    flip->onFlip.Raise(true); // the listener is gone: nothing is called
}

TEST(SceneEvents, AWrongListenerFailsTheBuildNamingTheEvent) {
    Engine::Scene scene("Events");
    struct Case {
        std::string listeners, fragment;
    };
    // In order: a path with no object, an unknown method name, a known method with the wrong
    // parameter, and a listener without its method key. The third gives the same message as the
    // second.
    for (const Case& c : {Case{R"([{"ref": "Room/Nowhere", "method": "Set"}])", "no object at 'Room/Nowhere'"},
                          Case{R"([{"ref": "Room/Lamp", "method": "Explode"}])", "no component with a method 'Explode'"},
                          Case{R"([{"ref": "Room/Lamp", "method": "Dim"}])", "no component with a method 'Dim'"},
                          Case{R"([{"ref": "Room/Lamp"}])", "\"method\""}}) {
        const std::string message = FailureOf(scene, c.listeners);
        EXPECT_NE(message.find("event 'onFlip'"), std::string::npos) << message;
        EXPECT_NE(message.find(c.fragment), std::string::npos) << message;
    }
}

TEST(SceneEvents, AToggleTellsItsNewStateToABoundListener) {
    Engine::Scene scene("Events");
    auto description = nlohmann::json::parse(R"({"name": "Room", "children": [
        {"name": "Lamp", "components": [{"type": "Tests.Lamp"}]},
        {"name": "Toggle", "rectTransform": {}, "components": [{"type": "Engine.Toggle",
            "events": {"onValueChanged": [{"ref": "Room/Lamp", "method": "Set"}]}}]}]})");
    Engine::GameObject* room = Engine::SceneLoader::BuildObjectTree(description, scene, "Room.json");
    // Exactly one false must arrive, so a second notification for the same call would fail the
    // check below.
    room->FindChild("Toggle")->GetComponent<Engine::Toggle>()->SetIsOn(false);
    EXPECT_EQ(room->FindChild("Lamp")->GetComponent<Lamp>()->heard, std::vector<bool>{false});
}

Engine::GameObject* Build(Engine::Scene& scene, const std::string& clipPath) {
    // The clip path goes in unescaped and so must stay free of quotes and backslashes.
    auto description = nlohmann::json::parse(R"({"name": "Music", "components": [{"type": "Engine.AudioSource",
        "fields": {"clip": ")" + clipPath + R"(", "loop": true}}]})");
    return Engine::SceneLoader::BuildObjectTree(description, scene, "Inline.json");
}

TEST(SceneAssetFields, AClipIsNamedByResourcePathAndAMissingOneFailsNamingTheField) {
    Engine::Scene scene("Assets");
    auto* source = Build(scene, "Sounds/wall")->GetComponent<Engine::AudioSource>();
    ASSERT_NE(source->Clip(), nullptr);
    EXPECT_EQ(source->Clip()->Name(), "wall");

    try {
        Build(scene, "Sounds/none");
        ADD_FAILURE() << "a missing clip was accepted";
    } catch (const Engine::FormatException& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("Inline.json"), std::string::npos) << message;
        EXPECT_NE(message.find("field 'clip'"), std::string::npos) << message;
        EXPECT_NE(message.find("no resource 'Sounds/none'"), std::string::npos) << message;
    }
}

} // namespace
