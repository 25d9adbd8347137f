/*
 * Loads scenes, templates and object copies, and checks both the finished objects and what a
 * failure leaves behind. A test behaviour writes its path and its partner's path to a shared log
 * when it awakes, which shows the order of awakening and whether references were already set by
 * then. Failed loads must report where the description is wrong and leave the active scene, its
 * objects and the behaviour count unchanged. The log is static, so a test has to clear it before
 * relying on its contents.
 */
#include "support/EngineFixture.h"

#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/BehaviourRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ObjectCopy.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Template.h"
#include "engine/base/Exceptions.h"
#include "support/TemporaryDirectory.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include <gtest/gtest.h>

namespace SceneLoaderTests {

// One log for the whole process, created at first use. It keeps its entries from test to test
// until somebody clears it.
std::vector<std::string>& AwakeLog() {
    static std::vector<std::string> log;
    return log;
}

// Carries one field of each kind the tests set: numbers, text, a vector, and references to a
// behaviour, an object and a transform.
struct Mover : Engine::Behaviour {
    float speed = 0;
    std::string label;
    int count = 0;
    Engine::Vector2 offset;
    Engine::Ref<Mover> partner;
    Engine::Ref<Engine::GameObject> target;
    Engine::Ref<Engine::Transform> anchor;

    void Awake() override {
        // Reading the partner here, and not later, is what proves that references are resolved
        // before the first Awake.
        Mover* other = partner.Get();
        AwakeLog().push_back(GetGameObject()->Path() + " partner=" + (other ? other->GetGameObject()->Path() : "none"));
    }
};

} // namespace SceneLoaderTests

// The strings are the keys a description uses for these fields, and they appear in the loader's
// errors as well.
ENGINE_REFLECT(SceneLoaderTests::Mover, "Tests.Mover", Engine::ModuleNames::Engine) {
    type.Base<Engine::Behaviour>()
        .Field("speed", &SceneLoaderTests::Mover::speed)
        .Field("label", &SceneLoaderTests::Mover::label)
        .Field("count", &SceneLoaderTests::Mover::count)
        .Field("offset", &SceneLoaderTests::Mover::offset)
        .Field("partner", &SceneLoaderTests::Mover::partner)
        .Field("target", &SceneLoaderTests::Mover::target)
        .Field("anchor", &SceneLoaderTests::Mover::anchor);
}

namespace {
using Engine::GameObject;
using Engine::SceneManager;
using SceneLoaderTests::AwakeLog;
using SceneLoaderTests::Mover;
using Strings = std::vector<std::string>;

class SceneLoading : public ::testing::Test {
protected:
    // Runs before each test of the fixture, so a test may point the scenes directory elsewhere
    // without restoring it.
    void SetUp() override {
        AwakeLog().clear();
        SceneManager::SetScenesDirectory(std::string(SKYRONDEL_TEST_DATA_DIR) + "/scenes");
    }
    // Requests the scene and then runs one frame step, so the tests look at the outcome after
    // both, be it a loaded scene or a logged error.
    void Load(const std::string& name) {
        SceneManager::LoadScene(name);
        Engine::Runtime::Step(0.01f);
    }
    TestSupport::LogCapture log;
};

TEST_F(SceneLoading, BuildsObjectsSetsFieldsAndResolvesReferencesBeforeAnyAwake) {
    Load("Basic");
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Info, "Scene 'Basic' loaded"));
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Basic");
    // Every reference was set when the first Awake ran, in description order.
    // "Other" is built inactive: it wakes at its first activation.
    EXPECT_EQ(AwakeLog(), (Strings{"Root partner=Root/Child", "Root/Child partner=Root"}));

    GameObject* root = GameObject::Find("Root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Tag(), "Finish");
    EXPECT_EQ(root->Layer(), 3);
    EXPECT_EQ(root->GetTransform().LocalPosition(), (Engine::Vector3{1, 2, 0}));
    EXPECT_NEAR(root->GetTransform().LocalEulerAngles().z, 90, 1e-3f);
    auto mover = root->GetComponent<Mover>();
    EXPECT_EQ(mover->speed, 2.5f);
    EXPECT_EQ(mover->label, "root");
    EXPECT_EQ(mover->count, 3);
    EXPECT_EQ(mover->offset, (Engine::Vector2{1, -1}));
    // Taken by its place among the roots, second in the description, because the target and anchor
    // checks need the very object the references should point at.
    GameObject* other = SceneManager::ActiveScene().GetRootGameObjects()[1];
    EXPECT_EQ(mover->target.Get(), other);
    EXPECT_EQ(mover->anchor.Get(), &other->GetTransform());
    EXPECT_FALSE(other->ActiveSelf());
    EXPECT_EQ(other->GetRectTransform()->SizeDelta(), (Engine::Vector2{10, 20}));
    // A disabled behaviour still gets its Awake, as the log above shows, but its enable call must
    // not have happened.
    auto child = root->FindChild("Child")->GetComponent<Mover>();
    EXPECT_FALSE(child->Enabled());
    EXPECT_FALSE(child->IsEnableCalled());
}

TEST_F(SceneLoading, AWrongDescriptionNamesFileObjectAndFieldAndLeavesTheSceneAsItWas) {
    struct Case {
        const char* scene;
        std::vector<std::string> fragments;
    };
    // The fragments are parts of one log message, which goes from the file to the object, the
    // field and the cause. HugeNumber covers a number that the JSON parser rejects as out of
    // range; it is reported like any other text that can't be parsed.
    const std::vector<Case> cases = {
        {"UnknownType", {"UnknownType.json", "object 'Root/Child'", "'Tests.NoSuchType'", "unknown component type"}},
        {"UnknownField", {"UnknownField.json", "object 'Root'", "field 'sped'", "unknown field"}},
        {"BadReference", {"BadReference.json", "field 'partner'", "no object at 'Root/Missing'"}},
        {"WrongReferenceType", {"field 'partner'", "'Plain' has no Tests.Mover"}},
        {"BadValue", {"BadValue.json", "field 'count'"}},
        {"NotJson", {"NotJson.json", "not valid JSON"}},
        {"HugeNumber", {"HugeNumber.json", "not valid JSON", "number overflow"}},
        {"Missing", {"Missing.json"}},
    };
    Load("Empty");
    // The survivor and the behaviour count are the reference state: after a failed load both must
    // be as they were here.
    GameObject::Create("Survivor");
    const auto behaviours = Engine::BehaviourRegistry::Count();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        AwakeLog().clear();
        Load(c.scene);
        ASSERT_FALSE(log.Lines().empty());
        // The capture collects lines over all cases, so the last one belongs to the load just
        // tried.
        const auto& line = log.Lines().back();
        EXPECT_EQ(line.severity, Engine::ConsoleSeverity::Error);
        EXPECT_NE(line.message.find("Scene '" + std::string(c.scene) + "' couldn't be loaded"), std::string::npos);
        for (const auto& fragment : c.fragments) EXPECT_NE(line.message.find(fragment), std::string::npos) << line.message;
        EXPECT_EQ(SceneManager::ActiveScene().Name(), "Empty");
        EXPECT_NE(GameObject::Find("Survivor"), nullptr);
        EXPECT_TRUE(AwakeLog().empty());
        // One more step gives anything a failed build left for destruction a frame to go, before
        // the behaviours are counted.
        Engine::Runtime::Step(0.01f);
        EXPECT_EQ(Engine::BehaviourRegistry::Count(), behaviours);
    }
}

// Each level of nesting is a call of the builder: a deep file must be refused, not overflow the stack.
TEST_F(SceneLoading, ObjectsNestedTooDeepAreRefusedNamingTheFile) {
    TestSupport::TemporaryDirectory directory;
    std::string nested = R"({"name": "o"})";
    // Wraps the innermost object 10000 times, which makes 10001 levels, far above the limit of
    // 256.
    for (int level = 0; level < 10000; ++level) nested = R"({"name": "o", "children": [)" + nested + "]}";
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before the load reads it.
    std::ofstream(directory.Path() / "Deep.json") << R"({"objects": [)" << nested << "]}";
    SceneManager::SetScenesDirectory(directory.Path().string());
    Load("Deep");
    ASSERT_FALSE(log.Lines().empty());
    const std::string& message = log.Lines().back().message;
    // Failure output is cut to 300 characters, as the message might quote a very long text.
    EXPECT_NE(message.find("Deep.json"), std::string::npos) << message.substr(0, 300);
    EXPECT_NE(message.find("nest deeper than 256 levels"), std::string::npos) << message.substr(0, 300);

    // Text that can't be parsed already fails when the template is made, with the parser's error
    // turned into the engine's own exception.
    EXPECT_THROW(Engine::Template::FromText(R"({"name": "t", "layer": 1e999})", "t.json"), Engine::FormatException);
    std::string shallow = R"({"name": "o"})";
    // Starting at 1 gives 255 wraps around the innermost object: exactly 256 levels, the deepest
    // nesting that must still build.
    for (int level = 1; level < 256; ++level) shallow = R"({"name": "o", "children": [)" + shallow + "]}";
    Engine::Scene staging("Staging");
    EXPECT_NO_THROW(Engine::SceneLoader::BuildObjectTree(nlohmann::json::parse(shallow), staging, "shallow.json"));
}

TEST_F(SceneLoading, InstantiateCopiesATemplateUnderItsParentAndAwakesItAtOnce) {
    auto pair = Engine::Template::Load(std::string(SKYRONDEL_TEST_DATA_DIR) + "/templates/Pair.json");
    GameObject* holder = GameObject::Create("Holder");
    holder->GetTransform().SetPosition({0, 10, 0});
    GameObject* first = Engine::Instantiate(*pair, &holder->GetTransform());
    GameObject* second = Engine::Instantiate(*pair);
    // No frame step has run, so both copies awoke inside Instantiate. The first path begins with
    // Holder, so the parent was set before Awake.
    EXPECT_EQ(AwakeLog(), (Strings{"Holder/Pair partner=Holder/Pair/Half", "Holder/Pair/Half partner=none",
                                   "Pair partner=Pair/Half", "Pair/Half partner=none"}));
    EXPECT_EQ(first->GetTransform().Position(), (Engine::Vector3{5, 10, 0}));
    EXPECT_EQ(second->GetScene(), &SceneManager::ActiveScene());
    EXPECT_EQ(second->GetComponent<Mover>()->partner->label, "half");
    // Each copy must refer to its own half, not to one shared between the copies.
    EXPECT_NE(first->GetComponent<Mover>()->partner.Get(), second->GetComponent<Mover>()->partner.Get());

    // An unknown component type passes here and fails at Instantiate, since it is looked up when
    // objects are built. The failed build must leave no root behind.
    auto broken = Engine::Template::FromText(R"({"name": "Broken", "components": [{"type": "Tests.Nope"}]})", "broken");
    const auto roots = SceneManager::ActiveScene().RootCount();
    EXPECT_THROW(Engine::Instantiate(*broken), Engine::FormatException);
    EXPECT_EQ(SceneManager::ActiveScene().RootCount(), roots);
}

} // namespace

namespace {

TEST(ObjectCopy, CopiesTheTreeAndItsFieldsAndPointsInnerReferencesAtTheCopy) {
    AwakeLog().clear();
    GameObject* outside = GameObject::Create("Outside");
    GameObject* original = GameObject::Create("Original");
    GameObject* child = GameObject::Create("Child");
    child->SetParent(original);
    child->SetActive(false);
    auto mover = original->AddComponent<Mover>();
    auto childMover = child->AddComponent<Mover>();
    mover->speed = 4;
    // This reference points inside the copied tree and must lead to the copied child. The target
    // lies outside the tree and must stay the same object in the copy.
    mover->partner = childMover;
    mover->target = outside;
    mover->SetEnabled(false);
    original->GetTransform().SetPosition({3, 4, 0});
    // Adding the behaviours has already written to the log; clearing it leaves just the entries of
    // the copy.
    AwakeLog().clear();

    GameObject* copy = Engine::Instantiate(*original, nullptr, {7, 0, 0}, Engine::Quaternion::Identity());
    auto copied = copy->GetComponent<Mover>();
    EXPECT_EQ(copied->speed, 4);
    EXPECT_FALSE(copied->Enabled());
    EXPECT_EQ(copied->target.Get(), outside);
    // Fatal, because the next line goes through the reference. The copy keeps the original's name,
    // so object identity and not the path tells the two apart.
    ASSERT_TRUE(copied->partner.Exists());
    EXPECT_EQ(copied->partner->GetGameObject(), copy->GetChild(0));
    EXPECT_FALSE(copy->GetChild(0)->ActiveSelf());
    EXPECT_EQ(copy->GetTransform().Position(), (Engine::Vector3{7, 0, 0}));
    EXPECT_EQ(AwakeLog(), Strings{"Original partner=Original/Child"}) << "the inactive child waits for its activation";

    // This type has no reflection entry, so the copy can't be made. It has to throw and leave the
    // number of roots as it was.
    struct Unregistered : Engine::Behaviour {};
    original->AddComponent<Unregistered>();
    const auto roots = SceneManager::ActiveScene().RootCount();
    EXPECT_THROW(Engine::Instantiate(*original), Engine::NotSupportedException);
    EXPECT_EQ(SceneManager::ActiveScene().RootCount(), roots);
}

} // namespace
