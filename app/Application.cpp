#include "app/Application.h"

#include "app/WindowPlacement.h"
#include "config/moduleManagement/ModuleLoader.h"
#include "engine/assets/AssetRequests.h"
#include "engine/assets/Resources.h"
#include "engine/input/SdlPointerSource.h"
#include "engine/render/DrawPipeline.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/FramePacer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/render/Viewport.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "platform/PlainPreferences.h"
#include "platform/Settings.h"
#include "platform/UrlOpener.h"
#include "platform/ads/DesktopRewardedVideoService.h"

#include <SDL.h>

#include <cstdlib>
#include <iostream>
#include <string_view>

namespace App {

Application::Application(Options o, std::optional<Engine::InputScript> script)
    : options(std::move(o)), input(std::move(script)) {}

Application::~Application() {
    Engine::DrawPipeline::Uninstall(); // it refers to the renderer
    renderer.reset();
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
}

namespace {
bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}
} // namespace

// Without a display SDL falls back to a driver that shows nothing, and the game would seem
// to hang; a driver the user chose (SDL_VIDEODRIVER) is taken as it is.
bool Application::OpenWindow() {
    const bool driverChosen = IsSet("SDL_VIDEODRIVER");
    // Asked first: SDL's own drivers would print their complaints about a missing display
    // before this program's message.
    if (!driverChosen && !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) {
        std::cerr << NoDisplayMessage << "\n";
        return false;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (!driverChosen) std::cerr << NoDisplayMessage << "\n";
        else std::cerr << "skyrondel: cannot start the video system: " << SDL_GetError() << "\n";
        return false;
    }
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!driverChosen && (driver == "offscreen" || driver == "dummy")) {
        std::cerr << NoDisplayMessage << "\n";
        return false;
    }
    // A window taller than the display would hide the top and bottom of the field.
    SDL_Rect usable{0, 0, WindowWidth, WindowHeight};
    const bool displayKnown = SDL_GetDisplayUsableBounds(0, &usable) == 0;
    SDL_Rect place = PlaceWindow(usable, {}, WindowWidth, WindowHeight);
    window = SDL_CreateWindow("Skyrondel", displayKnown ? place.x : SDL_WINDOWPOS_CENTERED,
                              displayKnown ? place.y : SDL_WINDOWPOS_CENTERED, place.w, place.h,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::cerr << "skyrondel: cannot open the window: " << SDL_GetError() << "\n";
        return false;
    }
    // The window manager's frame is known once the window is shown: make room for it too.
    WindowFrame frame;
    if (displayKnown && SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right) == 0 &&
        (frame.top || frame.left || frame.bottom || frame.right)) {
        place = PlaceWindow(usable, frame, WindowWidth, WindowHeight);
        SDL_SetWindowSize(window, place.w, place.h);
        SDL_SetWindowPosition(window, place.x, place.y);
    }
    renderer = Engine::Renderer::CreateForWindow(window);
    return renderer != nullptr;
}

// Headless runs draw only when a screenshot is wanted, into a surface of the portrait size.
bool Application::OpenRenderer() {
    if (!options.headless) return OpenWindow();
    // Sounds still mix, into no device: a headless run must not depend on the machine's
    // sound system, nor fill the log with its complaints. A driver the user chose is kept.
    if (!IsSet("SDL_AUDIODRIVER")) ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // SDL turns SIGINT and SIGTERM into a quit event once its event system runs; without it
    // (or with it started by audio and never polled) a headless run could not be stopped.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
        std::cerr << "skyrondel: cannot start the event system: " << SDL_GetError() << "\n";
    if (options.screenshot) renderer = Engine::Renderer::CreateHeadless(WindowWidth, WindowHeight);
    return !options.screenshot || renderer != nullptr;
}

namespace {
// Typed text and the editing keys go to the UI's selected input field, the wheel to the
// scroll view under the mouse.
bool HandleUiInput(const SDL_Event& event) {
    if (event.type == SDL_MOUSEWHEEL) {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        const Engine::Vector2 at = Engine::Viewport::Current().WindowToScreen({static_cast<float>(x), static_cast<float>(y)});
        Engine::EventSystem::Scroll(at, {event.wheel.preciseX, event.wheel.preciseY});
        return true;
    }
    if (event.type == SDL_TEXTINPUT) {
        Engine::EventSystem::TextInput(event.text.text);
        return true;
    }
    if (event.type != SDL_KEYDOWN) return false;
    using Engine::UiKey;
    const bool shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
    const auto key = [shift](UiKey pressed) { Engine::EventSystem::Key(pressed, shift); };
    switch (event.key.keysym.sym) {
    case SDLK_BACKSPACE: key(UiKey::Backspace); break;
    case SDLK_DELETE: key(UiKey::Delete); break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: key(UiKey::Return); break;
    case SDLK_ESCAPE: key(UiKey::Escape); break;
    case SDLK_LEFT: key(UiKey::Left); break;
    case SDLK_RIGHT: key(UiKey::Right); break;
    case SDLK_HOME: key(UiKey::Home); break;
    case SDLK_END: key(UiKey::End); break;
    default: break;
    }
    return true;
}
} // namespace

bool Application::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) return false;
        if (HandleUiInput(event)) continue;
        int width = 0, height = 0;
        SDL_GetWindowSize(window, &width, &height);
        if (Engine::SdlPointerSource::Handle(event, {static_cast<float>(width), static_cast<float>(height)})) continue;
        if (event.type != SDL_WINDOWEVENT) continue;
        switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED: Engine::Runtime::ApplicationPause(true); break;
        case SDL_WINDOWEVENT_RESTORED:
            if (Engine::Runtime::IsPaused()) Engine::Runtime::ApplicationPause(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: Engine::Runtime::ApplicationFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: Engine::Runtime::ApplicationFocus(false); break;
        default: break;
        }
    }
    return true;
}

int Application::Run() {
    if (!OpenRenderer()) return 1;
    // Headless, only the frame the screenshot keeps is drawn; drawing changes nothing else.
    // Without a frame limit the last frame is not known beforehand, so every one is drawn.
    const bool drawOnlyLast = options.headless && options.frames.has_value();
    if (renderer) renderer->SetKeepLastFrame(options.screenshot.has_value());
    if (renderer && !drawOnlyLast) Engine::DrawPipeline::Install(*renderer, Engine::Color::Black());
    Engine::SceneManager::SetScenesDirectory((Engine::Resources::AssetsDirectory() / "scenes").string());
    Engine::Runtime::SetTargetFrameRate(TargetFrameRate);
    const std::string firstScene = Platform::Settings::Current().Text("FirstScene");
    Engine::SceneManager::LoadScene(firstScene);
    // Headless frames are the clock, real time included, so that a scripted run repeats
    // frame for frame however fast the machine runs it.
    Engine::Time::UseWallClock(!options.headless);
    // The same goes for asset loads: each completes on the frame after its request.
    Engine::AssetRequests::WaitForReads(options.headless);
    // A scripted run must not start a browser on the machine running it.
    if (options.headless) Platform::UrlOpener::SetOpener([](const std::string&) { return true; });
    // Nor wait for a player to watch a video: the stand-in answers by setting.
    Platform::DesktopRewardedVideoService::SetHeadless(options.headless);
    Engine::FramePacer pacer;
    bool startingUp = true; // until a scene other than the first one is in
    bool startFailed = false;
    for (long frame = 0; !options.frames || frame < *options.frames; ++frame) {
        if (window ? !PumpEvents() : SDL_QuitRequested()) break;
        if (input) input->QueueFrame(frame + 1);
        if (renderer && drawOnlyLast && frame + 1 == *options.frames)
            Engine::DrawPipeline::Install(*renderer, Engine::Color::Black());
        float delta = HeadlessFrameSeconds;
        if (!options.unpaced) {
            const float waited = pacer.WaitForNextFrame(Engine::Runtime::TargetFrameRate());
            if (!options.headless) delta = waited;
        }
        const std::optional<std::string> requested = startingUp ? Engine::SceneManager::PendingLoad() : std::nullopt;
        Engine::Runtime::Step(delta);
        // The loader has said why. Without the first scene, or the one the start-up hands
        // over to, there is nothing to play: the start-up scene would wait on its own.
        if (startingUp && requested) {
            if (Engine::SceneManager::ActiveScene().Name() != *requested) {
                std::cerr << "skyrondel: the " << (*requested == firstScene ? "first " : "") << "scene '"
                          << *requested << "' could not be started\n";
                startFailed = true;
                break;
            }
            startingUp = *requested == firstScene;
        }
    }
    Engine::Runtime::ApplicationQuit();
    Platform::PlainPreferences::Shared().Save();
    if (startFailed) return 1;
    if (options.screenshot && !renderer->SaveLastFrame(*options.screenshot)) return 1;
    // A window shows the player the error display; a headless run tells its caller.
    if (options.headless && !Kestro::Skyrondel::ModuleManagement::ModuleLoader::StartupFailure().empty()) {
        std::cerr << "skyrondel: the game could not start: "
                  << Kestro::Skyrondel::ModuleManagement::ModuleLoader::StartupFailure() << "\n";
        return 1;
    }
    return 0;
}

} // namespace App
