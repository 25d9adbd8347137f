/*
 * Drives start-up from the per-frame Update: the first call does the one-time set-up, and later
 * calls measure how long the wait has lasted. Set-up gathers the readiness tests and gives them to
 * the scene changer as one list. If time runs out, the reason goes into a process-wide string, the
 * scene changer is destroyed and the error display is shown.
 */
#include "config/moduleManagement/ModuleLoader.h"

#include "config/moduleManagement/ConfigManager.h"
#include "core/extensions/ObjectExtension.h"
#include "engine/base/Console.h"
#include "engine/base/StaticReset.h"
#include "engine/reflection/ModuleNames.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "modules/configModule/ConfigModule.h"
#include "modules/core/ModuleManager.h"
#include "modules/moduleManagement/TranslationManager.h"
#include "platform/Settings.h"
#include "screens/Skin.h"
#include "services/attribution/AttributionHandler.h"

using Kestro::Skyrondel::ModuleManagement::ModuleLoader;

ENGINE_REFLECT(ModuleLoader, "Kestro.Skyrondel.ModuleManagement.ModuleLoader", Engine::ModuleNames::Game) {
    type.Base<Engine::Behaviour>().Field("errorDisplay", &ModuleLoader::errorDisplay);
}

namespace Kestro::Skyrondel::ModuleManagement {

void ModuleLoader::Update() {
    if (init) {
        WatchForTimeout();
        return;
    }
    // Set before the work, so an exception part-way cannot make the next frame repeat the set-up
    // and add the components twice.
    init = true;
    Engine::Object::DontDestroyOnLoad(GetGameObject());
    sceneChanger = GetComponent<SceneChanger>();
    GetGameObject()->AddComponent<AttributionHandler>();
    Engine::Runtime::SetTargetFrameRate(TargetFrameRate);
    Engine::Screen::SetSleepTimeout(Engine::Screen::NeverSleep);
    // Must be filled in before RegisterModules, because LoadTranslationModule passes appData on.
    appData.apiKey = Platform::Settings::Current().Text("TranslationApiKey");
    auto tests = std::make_shared<SceneChanger::Conditions>();
    for (auto& test : RegisterModules()) tests->push_back(std::move(test));
    if (sceneChanger) sceneChanger->ChangeWhenAll(tests);
}

std::vector<ModuleLoader::ReadinessTest> ModuleLoader::RegisterModules() {
    std::vector<ReadinessTest> tests;
    // LoadConfigModule catches what Initialize throws, so the translation step below still runs
    // after a failed configuration.
    tests.push_back(LoadConfigModule());
    tests.push_back(LoadTranslationModule());
    tests.push_back(&ModuleLoader::EquippedSkinReady);
    return tests;
}

ModuleLoader::ReadinessTest ModuleLoader::LoadConfigModule() {
    auto* module = GetGameObject()->AddComponent<Modules::ConfigModule::ConfigModule>();
    Modules::Core::ModuleManager::RegisterModule<Modules::ConfigModule::ConfigModule>(module);
    try {
        ConfigManager::Initialize();
    } catch (...) {
        // Done is set by now: start-up goes on with what was converted.
        Engine::Console::ReportCurrentException();
    }
    // Hands back the function itself, not its present result, so readiness is asked anew at each
    // call.
    return &ConfigManager::Done;
}

ModuleLoader::ReadinessTest ModuleLoader::LoadTranslationModule() {
    Utility::ModuleManagement::TranslationManager::Instance().Setup(*GetGameObject(), appData);
    return [] { return Utility::ModuleManagement::TranslationManager::Instance().IsDone(); };
}

bool ModuleLoader::EquippedSkinReady() {
    const auto& skin = UI::Skins::Skin::Active();
    // No active skin counts as not ready; it is tested first because the effect is reached through
    // it.
    return skin && Engine::ObjectExtension::Exists(skin->EffectTemplate().Asset());
}

namespace {

std::string& Failure() {
    static std::string failure;
    // The static's initialiser registers the clearing once, on the first call.
    static const bool registered = Engine::StaticReset::Register([] { failure.clear(); });
    (void)registered;
    return failure;
}

} // namespace

const std::string& ModuleLoader::StartupFailure() { return Failure(); }

void ModuleLoader::WatchForTimeout() {
    // After a time-out nothing more is counted or reported. Without a scene changer the clock does
    // not run.
    if (timedOut || !sceneChanger) return;
    // Unscaled time does not follow the game's time scale, so a paused game still times out. With
    // a limit of 10 and steps of 0.5 seconds, the 20th watched frame reaches it.
    waited += Engine::Time::UnscaledDeltaTime();
    if (waited < static_cast<float>(Platform::Settings::Current().Float("StartupTimeoutSeconds"))) return;
    timedOut = true;
    // The three states are asked again here, so the text tells which part was holding start-up
    // back.
    Failure() = std::string("Start-up did not finish in time: configuration ") +
                (ConfigManager::Done() ? "ready" : "not ready") + ", texts " +
                (Utility::ModuleManagement::TranslationManager::Instance().IsDone() ? "ready" : "not ready") +
                ", equipped skin " + (EquippedSkinReady() ? "ready" : "not ready");
    Engine::Console::Report(Engine::ConsoleSeverity::Error, Failure());
    // A start-up that failed stays failed: the game must not start behind the error display.
    Engine::Object::Destroy(sceneChanger.Get());
    // Without a display, the failure is still in the log and in StartupFailure.
    if (errorDisplay) errorDisplay->Show(TimeoutMessage);
}

} // namespace Kestro::Skyrondel::ModuleManagement
