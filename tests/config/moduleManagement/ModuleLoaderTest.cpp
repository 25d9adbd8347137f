/*
 * Drives the start-up sequence: the tests load the "Loading" scene, step frames by hand and check
 * when the active scene becomes "Game", what the loading screen shows and what happens when the
 * configuration never arrives. The fixture points the process-wide data directory at a temporary
 * folder and resets it, the shared HTTP client and the settings after each test. Order matters:
 * settings, template reader and draw pipeline are put in place before LoadScene, because the
 * services start within the first stepped frame.
 */
#include "config/moduleManagement/ConfigManager.h"
#include "config/moduleManagement/ModuleLoader.h"
#include "engine/assets/Resources.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "engine/render/DrawPipeline.h"
#include "modules/configModule/ConfigModule.h"
#include "modules/moduleManagement/TranslationManager.h"
#include "platform/DataDirectory.h"
#include "platform/HttpClient.h"
#include "platform/Settings.h"
#include "support/ConfigTestServer.h"
#include "support/EngineFixture.h"
#include "support/ReadGate.h"
#include "support/StepUntil.h"
#include "support/SurfacePixels.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetLoaders.h"
#include "engine/scene/Template.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace {

using Kestro::Skyrondel::ModuleManagement::ConfigManager;
using Kestro::Skyrondel::ModuleManagement::ModuleLoader;

// The temporary directory is a member, so it is destroyed only after TearDown has reset the data
// directory that points into it.
class ModuleLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::DataDirectory::SetCommandLineOption((temporary.Path() / "data").string());
        Engine::SceneManager::SetScenesDirectory((Engine::Resources::AssetsDirectory() / "scenes").string());
    }
    void TearDown() override {
        Platform::DataDirectory::Reset();
        Platform::HttpClient::ResetShared();
        Platform::Settings::ResetCurrent();
    }
    // Writes the overrides to a file, loads them together with the defaults file and makes the
    // result current for the whole process. The stream is an unnamed temporary, so it is flushed
    // and closed at the end of its statement, before Load reads the file. Call this before
    // LoadScene; TearDown undoes it.
    void UseSettings(const std::string& overrides) {
        const auto file = temporary.Path() / "settings.json";
        std::ofstream(file) << overrides;
        Platform::Settings::SetCurrent(Platform::Settings::Load(Platform::Settings::DefaultsFile(), file));
    }
    static bool GameLoaded() { return Engine::SceneManager::ActiveScene().Name() == "Game"; }

    TestSupport::TemporaryDirectory temporary;
    TestSupport::LogCapture log;
};

TEST_F(ModuleLoaderTest, TheLoadingSceneStartsTheServicesAndLoadsTheGameScene) {
    Engine::SceneManager::LoadScene("Loading");
    // A single frame is enough for the loader to initialise and the configuration to be done, but
    // the switch to Game must not have happened yet.
    TestSupport::StepFrames(1);
    auto* loader = Engine::FindObjectOfType<ModuleLoader>();
    ASSERT_NE(loader, nullptr);
    EXPECT_TRUE(loader->init);

    EXPECT_TRUE(ConfigManager::Done());
    EXPECT_FALSE(GameLoaded()) << "the tests run from the frame after";

    TestSupport::StepFrames(5);
    ASSERT_TRUE(GameLoaded());
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Info, "Scene 'Game' loaded"));
    // The loader's object, with its modules, lives on; its work ran once.
    loader = Engine::FindObjectOfType<ModuleLoader>();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->GetGameObject()->GetComponents<Kestro::Modules::ConfigModule::ConfigModule>().size(), 1u);
    EXPECT_EQ(loader->GetGameObject()->GetComponents<Kestro::Modules::Translation::TranslationModule>().size(), 1u);
    EXPECT_TRUE(Kestro::Skyrondel::Utility::ModuleManagement::TranslationManager::Instance().IsDone());
    EXPECT_NE(Engine::GameObject::Find("GameCanvas"), nullptr);
    // A second loader here would mean that start-up could run again after the switch to Game.
    EXPECT_EQ(Engine::FindObjectsOfType<ModuleLoader>().size(), 1u);
}

// Holds back the reading of the skins' effect templates until opened: on a fast machine the
// rest of start-up may finish before them.
void RegisterTemplateLoader(bool gated) {
    // Splits template loading into a parse step and a read step, so that the read can be held
    // without touching the parser. The flag is captured by value, so a registration keeps its
    // mode; the gated test therefore registers again with false before it ends.
    Engine::AssetLoaders::Register<Engine::Template>(
        "Template", {".json"},
        [](const std::string& bytes, const std::filesystem::path& file) { return Engine::Template::FromText(bytes, file.string()); },
        [gated](const std::filesystem::path& file) {
            if (gated && file.filename().string().ends_with("_effect.json")) TestSupport::ReadGate::Instance().WaitUntilOpen();
            return Engine::AssetLoaders::ReadFile(file);
        });
}

TEST_F(ModuleLoaderTest, TheGameSceneLoadsWhenTheSkinEffectArrivesAfterEverythingElse) {
    RegisterTemplateLoader(true);
    // The gate has to be closed before the scene loads, or the effect file could be read before
    // the checks below run.
    TestSupport::ReadGate::Instance().Close();
    Engine::SceneManager::LoadScene("Loading");
    // Ten frames exceed the six (1 + 5) in which the first test reaches Game, so a loader that
    // ignored the missing effect would already have switched.
    TestSupport::StepFrames(10);
    EXPECT_TRUE(ConfigManager::Done());
    EXPECT_FALSE(ModuleLoader::EquippedSkinReady());
    EXPECT_FALSE(GameLoaded());
    TestSupport::ReadGate::Instance().Open();
    // The held read ends on a worker thread, which a loaded machine may not run for a while:
    // give it real time rather than a count of frames.
    TestSupport::StepUntil([] { return GameLoaded(); }, 1.0f / 60);
    EXPECT_TRUE(ModuleLoader::EquippedSkinReady());
    EXPECT_TRUE(GameLoaded());
    RegisterTemplateLoader(false);
}

TEST_F(ModuleLoaderTest, TheLoadingSceneShowsASplashLineOfEightInEachLanguage) {
    const auto texts = nlohmann::json::parse(Engine::Resources::Load("LanguageData/translationData").value());
    for (const char* language : {"en", "de"})
        for (int i = 1; i <= 8; ++i) {
            // The fixed 0 gives splash_text_01 to splash_text_08; it fits single digits only, so a
            // tenth line would need different padding.
            const std::string key = std::string("splash_text_0") + std::to_string(i);
            EXPECT_TRUE(texts["content"][language].contains(key)) << language << " " << key;
        }

    Engine::SceneManager::LoadScene("Loading");
    TestSupport::StepFrames(1);
    const std::string line = Engine::GameObject::Find("SplashText")->GetComponent<Engine::Text>()->GetText();
    EXPECT_FALSE(line.empty());
    // A failed lookup that showed the raw key would contain "splash_text", so its absence tells a
    // translated line from an untranslated one.
    EXPECT_EQ(line.find("splash_text"), std::string::npos) << line;
    EXPECT_EQ(Engine::GameObject::Find("LoadingText")->GetComponent<Engine::Text>()->GetText(), "Loading...");
}

TEST_F(ModuleLoaderTest, TheLoadingSceneShowsItsLabelLightAndCentredOnADarkBackground) {
    auto renderer = Engine::Renderer::CreateHeadless(540, 960);
    // The frame has to be kept so that its pixels can still be read once StepFrames has returned.
    renderer->SetKeepLastFrame(true);
    Engine::DrawPipeline::Install(*renderer, Engine::Color::Black());
    Engine::SceneManager::LoadScene("Loading");
    TestSupport::StepFrames(1);
    const SDL_Surface* frame = renderer->LastFrame();
    ASSERT_NE(frame, nullptr);

    // The corner pixel stands for the whole background, and InkBounds below measures against it,
    // so the panel must reach the top left corner.
    const TestSupport::Pixel background = TestSupport::PixelAt(frame, 0, 0);
    EXPECT_LT(std::max({background.r, background.g, background.b}), 80) << background;
    EXPECT_NE(background, (TestSupport::Pixel{0, 0, 0, 255})) << "the panel, not the renderer's clear colour";
    // All ink is the splash line and the label, inside their bands (rows 326 to 528) and
    // centred; the error is hidden.
    const SDL_Rect ink = TestSupport::InkBounds(frame, background);
    ASSERT_GT(ink.w, 0);
    EXPECT_GE(ink.y, 326);
    EXPECT_LT(ink.y, 432) << "the splash line shows above the label";
    EXPECT_LE(ink.y + ink.h, 528);
    // Glyph edges of a long splash line may sit a few pixels off its centre.
    EXPECT_LE(std::abs(2 * ink.x + ink.w - 540), 12) << "ink from x " << ink.x << ", " << ink.w << " wide";
    // Testing the darkest channel counts near-white pixels only; a saturated colour with one low
    // channel does not pass.
    int light = 0;
    for (int y = ink.y; y < ink.y + ink.h; ++y)
        for (int x = ink.x; x < ink.x + ink.w; ++x) {
            const TestSupport::Pixel p = TestSupport::PixelAt(frame, x, y);
            if (std::min({p.r, p.g, p.b}) > 200) ++light;
        }
    EXPECT_GT(light, 50);
}

TEST_F(ModuleLoaderTest, AStartThatCannotFinishShowsAnErrorInsteadOfWaitingForEver) {
    // A configuration server that takes the request and never answers: the configuration
    // is not ready for far longer than the start-up time-out.
    ConfigModuleTesting::ConfigTestServer server;
    server.NeverAnswer();
    // The HTTP limit of 60 seconds lies far above the start-up limit of 0.5, so the request is
    // still pending when start-up gives up and the error comes from the start-up time-out.
    UseSettings(R"({"StartupTimeoutSeconds": 0.5, "HttpTotalTimeoutSeconds": 60, "WebServerUrl": ")" +
                server.BaseUrl() + R"("})");
    Engine::SceneManager::LoadScene("Loading");
    // These four frames must stay within the half second and the twelve below must pass it, so a
    // change to the time-out has to keep both true.
    TestSupport::StepFrames(4);
    auto* loader = Engine::FindObjectOfType<ModuleLoader>();
    ASSERT_NE(loader, nullptr);
    ASSERT_TRUE(loader->errorDisplay);
    Engine::GameObject* error = loader->errorDisplay->GetGameObject();
    EXPECT_FALSE(error->ActiveSelf());

    TestSupport::StepFrames(12);
    EXPECT_FALSE(GameLoaded());
    EXPECT_TRUE(error->ActiveSelf());
    EXPECT_EQ(error->GetComponent<Engine::Text>()->GetText(), ModuleLoader::TimeoutMessage);
    EXPECT_TRUE(log.Contains(Engine::ConsoleSeverity::Error, "configuration not ready"));
}

} // namespace
