#pragma once
// The praise messages, as far as the game flow needs it until they are built: the turn-end
// action that will score the shot, registered for every landing; it shows nothing yet.
#include "framework/singletons/SingletonBehaviour.h"

namespace Kestro::Skyrondel::UI::Messages {

class MessageManager : public Utility::Singletons::SingletonBehaviour<MessageManager> {
public:
    void Awake() override;
    void OnDestroy() override;

    void ShowMessage() {}
};

} // namespace Kestro::Skyrondel::UI::Messages
