#pragma once
// The loading screen's lines: a random splash text and the loading text, shown again in the
// current language each time a language has loaded. The two texts are the first two active
// texts under the component's parent.
#include "engine/base/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

#include <cstdint>

namespace Kestro::Skyrondel::UI {

class LoadingMessageDisplay : public Engine::Behaviour {
public:
    // How many splash texts exist: "splash_text_01" up to this number.
    std::int32_t messageCount = 8;

    void ShowMessage();

    void Awake() override;
    void OnDestroy() override;

private:
    void Listen();
    void OnLanguageLoaded();
    static Engine::Routine ListenAgain(Engine::Ref<LoadingMessageDisplay> self);

    Engine::Ref<Engine::Text> loadingMessage;
    Engine::Ref<Engine::Text> loading;
    Engine::EventToken loadedToken = 0;
};

} // namespace Kestro::Skyrondel::UI
