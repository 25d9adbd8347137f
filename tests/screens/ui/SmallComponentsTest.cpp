/*
 * Exercises three scene components that have little to do with each other: one that spreads
 * children over a rectangle, one that switches an image on for a time and one that shows loading
 * lines. The tests that depend on random numbers seed them first, so their outcome repeats. The
 * loading tests write a translation file, hand a module to the TranslationManager and then follow
 * LoadLanguageData from the module to the texts.
 */
#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/logging/Log.h"
#include "modules/moduleManagement/TranslationManager.h"
#include "modules/translation/TranslationEnvironment.h"
#include "screens/ui/ChildScatterer.h"
#include "screens/ui/Clickblocker.h"
#include "screens/ui/LoadingMessageDisplay.h"
#include "support/ConsoleCapture.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {
using Kestro::Skyrondel::UI::LoadingMessageDisplay;
using Kestro::Skyrondel::UI::Layout::ChildScatterer;
using TestSupport::StepFrames;

// A 200 x 100 rectangle centred on its pivot, with children at (7, 7).
ChildScatterer& NewScatterer(ChildScatterer::Shape shape, int children = 40) {
    auto* area = Engine::GameObject::Create("Stars", Engine::GameObject::TransformKind::Rect);
    area->GetRectTransform()->SetSizeDelta({200, 100});
    for (int i = 0; i < children; ++i) {
        auto* child = Engine::GameObject::Create("Star", Engine::GameObject::TransformKind::Rect);
        child->SetParent(area, false);
        // (7, 7) serves as a marker: in the tests that expect no movement, a child still there was
        // left alone.
        child->GetTransform().SetLocalPosition({7, 7, 0});
    }
    auto* scatterer = area->AddComponent<ChildScatterer>();
    scatterer->shape = shape;
    return *scatterer;
}

std::vector<Engine::Vector3> ChildPositions(const ChildScatterer& scatterer) {
    std::vector<Engine::Vector3> positions;
    for (const auto& child : scatterer.GetGameObject()->Children()) positions.push_back(child->GetTransform().LocalPosition());
    return positions;
}

TEST(ChildScattererTest, ACircleScatterKeepsChildrenInTheRectangleAndTheCircle) {
    Engine::Random::Seed(5);
    for (auto shape : {ChildScatterer::Shape::Rect, ChildScatterer::Shape::Circle}) {
        // A corner lies hypot(100, 50) = 111.8 from the centre, so the rectangle reaches beyond
        // the circle of radius 100 with about 4% of its area. Spread evenly, about 9 of 200
        // children would land there, enough for the Rect pass to find one.
        ChildScatterer& scatterer = NewScatterer(shape, 200);
        scatterer.Layout();
        bool outsideCircle = false;
        for (const Engine::Vector3& p : ChildPositions(scatterer)) {
            // Half the sides of 200 x 100, as positions are measured from the pivot in the centre.
            EXPECT_LE(std::abs(p.x), 100);
            EXPECT_LE(std::abs(p.y), 50);
            EXPECT_EQ(p.z, 0);
            outsideCircle |= std::hypot(p.x, p.y) > 100;
        }
        // Checked both ways: Rect has to use its corners, Circle has to keep out of them.
        EXPECT_EQ(outsideCircle, shape == ChildScatterer::Shape::Rect);
    }
}

TEST(ChildScattererTest, ACapsuleOrACircleOfNoWidthMovesNoChild) {
    ChildScatterer& capsule = NewScatterer(ChildScatterer::Shape::Capsule, 3);
    capsule.Layout();
    for (const Engine::Vector3& p : ChildPositions(capsule)) EXPECT_EQ(p, Engine::Vector3(7, 7, 0));

    // Sends the log to the console, where ConsoleCapture can read the message.
    Kestro::Skyrondel::Utility::Logging::Log::UseConsoleLogger(true);
    // Padding of 100 on both sides uses up the full width of 200. NAN is a case of its own because
    // ordered comparisons with it are false, so a plain test for width <= 0 would let it through.
    for (float pad : {100.0f, NAN}) {
        ChildScatterer& circle = NewScatterer(ChildScatterer::Shape::Circle, 3);
        circle.padding.left = circle.padding.right = pad;
        // A new capture in each pass, in place before Layout, so the message found belongs to this
        // padding.
        TestSupport::ConsoleCapture console;
        circle.Layout();
        for (const Engine::Vector3& p : ChildPositions(circle)) EXPECT_EQ(p, Engine::Vector3(7, 7, 0));
        EXPECT_NE(console.Err().find("'Stars' cannot scatter"), std::string::npos) << console.Err();
    }
}

TEST(ClickblockerTest, TheFirstBlockToEndUnblocks) {
    auto* object = Engine::GameObject::Create("Blocker", Engine::GameObject::TransformKind::Rect);
    auto* image = object->AddComponent<Engine::Image>();
    auto* blocker = object->AddComponent<Clickblocker>();
    EXPECT_FALSE(image->Enabled());
    EXPECT_EQ(Clickblocker::Instance(), blocker);

    // Both blocks run at once. The 1 s block ends after 16 frames of 1/16 s and switches the image
    // off, although the 3 s block has 2 s to go: the longer one does not win.
    blocker->BlockClicks(3);
    blocker->BlockClicks(1);
    EXPECT_TRUE(image->Enabled());
    StepFrames(15);
    EXPECT_TRUE(image->Enabled());
    StepFrames(1);
    EXPECT_FALSE(image->Enabled());
}

// Provides one language with twelve splash lines, a translation module that can load it, and the
// display with the two texts it fills.
class LoadingMessageDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string texts = R"({"content":{"en":{"loading":"Loading...")";
        for (int i = 1; i <= 12; ++i) texts += ",\"splash_text_" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "\":\"line " + std::to_string(i) + "\"";
        // The stream is a temporary, so the file is closed and complete at the end of this
        // statement, before the module is asked to load it.
        std::ofstream(environment.StoredFile()) << texts << "}}}";
        module = Engine::GameObject::Create("MODULES")->AddComponent<Kestro::Modules::Translation::TranslationModule>();
        module->SetTranslationModule("KEY", "0.1.0", false, "en");
        // Done before the display is added, which is handed no module itself and so depends on
        // what the manager holds.
        Kestro::Skyrondel::Utility::ModuleManagement::TranslationManager::Instance().SetModule(module);

        auto* lines = Engine::GameObject::Create("Lines", Engine::GameObject::TransformKind::Rect);
        for (const char* name : {"Splash", "Loading", "Display"}) {
            auto* child = Engine::GameObject::Create(name, Engine::GameObject::TransformKind::Rect);
            child->SetParent(lines, false);
        }
        // The display gets no pointer to either text, so leave the names and the order of the
        // three children as they are.
        splash = lines->GetChild(0)->AddComponent<Engine::Text>();
        loading = lines->GetChild(1)->AddComponent<Engine::Text>();
        display = lines->GetChild(2)->AddComponent<LoadingMessageDisplay>();
        // Has to match the number of splash lines written above, or the test below would see too
        // few of them or ask for a missing key.
        display->messageCount = 12;
    }

    TestSupport::TranslationEnvironment environment;
    Kestro::Modules::Translation::TranslationModule* module = nullptr;
    Engine::Text* splash = nullptr;
    Engine::Text* loading = nullptr;
    LoadingMessageDisplay* display = nullptr;
};

TEST_F(LoadingMessageDisplayTest, EveryLanguageLoadShowsARandomSplashLineAndTheLoadingText) {
    Engine::Random::Seed(3);
    std::set<std::string> shown;
    // 150 draws among 12 lines miss a given line with a chance of (11/12)^150, about 2 in a
    // million, and the seed makes the run repeat.
    for (int load = 0; load < 150; ++load) {
        module->LoadLanguageData();
        shown.insert(splash->GetText());
        StepFrames(1);
    }
    EXPECT_EQ(loading->GetText(), "Loading...");
    std::set<std::string> expected;
    for (int i = 1; i <= 12; ++i) expected.insert("line " + std::to_string(i));
    // Equal sets also rule out a text from outside the twelve, such as the result of drawing 0 or
    // 13.
    EXPECT_EQ(shown, expected);
}

TEST_F(LoadingMessageDisplayTest, ALoadAfterTheDisplayIsGoneReachesNothing) {
    // Just the display's child goes; the splash text stays, so it can show that the load wrote
    // nothing.
    Engine::Object::DestroyImmediate(display->GetGameObject());
    module->LoadLanguageData();
    EXPECT_EQ(splash->GetText(), "");
}

} // namespace
