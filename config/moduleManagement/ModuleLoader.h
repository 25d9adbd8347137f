#pragma once
// The loading scene's start-up: on its first frame it keeps its object for the whole run,
// adds the attribution handler, sets the frame rate and the screen-sleep rule, registers
// the configuration module and starts the configuration download, sets up the translation
// module, and hands the scene changer on the same object three readiness tests:
// configuration generated, first language loaded, the equipped skin's effect loaded.
// When they do not all hold within the start-up time-out (setting "StartupTimeoutSeconds"),
// the loading screen's error display says so instead of waiting for ever, and the game scene
// is not loaded any more.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "framework/scenes/SceneChanger.h"
#include "framework/ui/FallbackErrorDisplay.h"
#include "modules/moduleManagement/AppData.h"

#include <functional>
#include <string>
#include <vector>

namespace Kestro::Skyrondel::ModuleManagement {

class ModuleLoader : public Engine::Behaviour {
public:
    using ReadinessTest = std::function<bool()>;

    static constexpr int TargetFrameRate = 60;
    static constexpr const char* TimeoutMessage = "The game could not start. Please restart it.";

    // The translation project key comes from the setting "TranslationApiKey".
    Utility::ModuleManagement::AppData appData;
    Engine::Ref<SceneChanger> sceneChanger;
    bool init = false;
    // Set in the scene description; shown when start-up times out.
    Engine::Ref<FallbackErrorDisplay> errorDisplay;

    void Update() override;

    // The three readiness tests; producing them runs each one's set-up step, in order.
    std::vector<ReadinessTest> RegisterModules();
    ReadinessTest LoadConfigModule();
    ReadinessTest LoadTranslationModule();
    static bool EquippedSkinReady();
    // Why start-up did not finish in time, once the error display says so; empty before.
    static const std::string& StartupFailure();

private:
    void WatchForTimeout();

    float waited = 0;
    bool timedOut = false;
};

} // namespace Kestro::Skyrondel::ModuleManagement
