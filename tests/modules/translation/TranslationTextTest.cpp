/*
 * Checks when a label with a translation key takes its text. A label enabled before the module's
 * first load keeps the scene's text until that load, one enabled later is filled at once, and
 * without a module nothing changes. Time passes only through RunFrames, so a test decides whether
 * the load comes before or after a label is made.
 */
#include "modules/translation/TranslationText.h"

#include <gtest/gtest.h>

#include "modules/translation/TranslationEnvironment.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "modules/core/ModuleManager.h"
#include "modules/translation/TranslationModule.h"

namespace {

using Kestro::Modules::Translation::TranslationModule;

class TranslationTextTest : public ::testing::Test {
protected:
    // A registered module; its check of the (absent) server loads the texts in the next frame.
    TranslationModule& RegisterModule() {
        auto* module = Engine::GameObject::Create("MODULES")->AddComponent<TranslationModule>();
        module->SetTranslationModule("KEY", "0.1.0", false, "en");
        return *Kestro::Modules::Core::ModuleManager::RegisterModule<TranslationModule>(module);
    }
    // A label as a scene description makes it: every field set before it is enabled.
    Engine::GameObject& Label(const std::string& key) {
        Engine::GameObject* object = Engine::GameObject::Create("Label");
        object->SetActive(false);
        object->AddComponent<Engine::Text>()->SetText("from the scene");
        object->AddComponent<TranslationText>()->Key = key;
        object->SetActive(true);
        return *object;
    }
    static std::string Shown(const Engine::GameObject& label) { return label.GetComponent<Engine::Text>()->GetText(); }
    // A load that the module announces, with other texts.
    static void AnnounceOtherTexts(TranslationModule& module) {
        // AllData is reached through the class, not the instance, so the new texts replace those
        // of the registered module. A label that still shows "Play" afterwards has missed the
        // announcement.
        TranslationModule::AllData().content = {{"en", {{"play", "Go"}}}};
        TranslationModule::OnLanguageLoaded().Add([] {});
        module.LoadCurrentLanguage();
    }

    TestSupport::TranslationEnvironment environment;
};

TEST_F(TranslationTextTest, ShowsItsTextAtTheNextLoadOrAtOnce) {
    RegisterModule();
    Engine::GameObject& early = Label("play");
    EXPECT_EQ(Shown(early), "from the scene");
    TestSupport::TranslationEnvironment::RunFrames(1); // started, then the module's load
    EXPECT_EQ(Shown(early), "Play");
    // No frame runs between making this label and reading it, so the text must be set while the
    // label is being enabled.
    EXPECT_EQ(Shown(Label("settings")), "Settings");
}

TEST_F(TranslationTextTest, AfterBeingDisabledItNoLongerListens) {
    TranslationModule& module = RegisterModule();
    TestSupport::TranslationEnvironment::RunFrames(1);
    Engine::GameObject& toggled = Label("play");
    // The control: it has the same key but is not toggled, so its "Go" proves that the
    // announcement went out.
    Engine::GameObject& steady = Label("play");
    TestSupport::TranslationEnvironment::RunFrames(1);
    toggled.SetActive(false);
    toggled.SetActive(true);
    AnnounceOtherTexts(module);
    EXPECT_EQ(Shown(toggled), "Play");
    EXPECT_EQ(Shown(steady), "Go");
}

TEST_F(TranslationTextTest, WithoutAModuleTheScenesTextStays) {
    Engine::GameObject& label = Label("play");
    TestSupport::TranslationEnvironment::RunFrames(1);
    // Enabling a second time with no module must also leave the text alone.
    label.SetActive(false);
    label.SetActive(true);
    EXPECT_EQ(Shown(label), "from the scene");
}

} // namespace
